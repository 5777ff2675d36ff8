/*
 * Turns protobuf records into bytes and back through reflection, so one routine serves every
 * message type. Encoding strips default values from a copy and serializes that; decoding parses
 * and then walks the result for known fields that the parser set aside. Bare numbers take the same
 * two paths inside a one-field record. Nothing is kept between calls.
 */
#include "net/protobuf/codec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <limits>
#include <memory>
#include <vector>

#include "proto/command.pb.h"

namespace soccer::CommonTool {
namespace {

using Field = google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The list is a snapshot, which lets ClearDefaults clear fields while it loops over it. A repeated
// field is listed only when it has elements.
std::vector<const Field*> PresentFields(const Message& record) {
  std::vector<const Field*> fields;
  record.GetReflection()->ListFields(record, &fields);
  return fields;
}

// Empty bytes and the chosen member of a oneof say something by being there.
bool HoldsItsDefault(const Message& record, const Field& field) {
  if (field.is_repeated() || field.containing_oneof() || field.type() == Field::TYPE_BYTES) {
    return false;
  }
  const auto& values = *record.GetReflection();
  // The comparison is with the field's declared default, not with zero. A float of -0.0 equals 0.0
  // and so comes back as 0.0, while NaN equals nothing and is kept. Types without a case, such as
  // int64 or double, are written whenever they are present.
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
      return values.GetInt32(record, &field) == field.default_value_int32();
    case Field::CPPTYPE_UINT64:
      return values.GetUInt64(record, &field) == field.default_value_uint64();
    case Field::CPPTYPE_FLOAT:
      return values.GetFloat(record, &field) == field.default_value_float();
    case Field::CPPTYPE_BOOL:
      return values.GetBool(record, &field) == field.default_value_bool();
    case Field::CPPTYPE_ENUM:
      return values.GetEnum(record, &field) == field.default_value_enum();
    case Field::CPPTYPE_STRING:
      return values.GetString(record, &field) == field.default_value_string();
    default:
      return false;
  }
}

// Sub-messages are cleaned inside but stay present themselves: one that holds just a default
// number goes out with length zero, and `has_` still answers true at the other end.
void ClearDefaults(Message& record) {
  const auto& values = *record.GetReflection();
  for (const Field* field : PresentFields(record)) {
    if (field->cpp_type() != Field::CPPTYPE_MESSAGE) {
      if (HoldsItsDefault(record, *field)) values.ClearField(&record, field);
    } else if (field->is_repeated()) {
      for (int i = 0; i < values.FieldSize(record, field); ++i) {
        ClearDefaults(*values.MutableRepeatedMessage(&record, field, i));
      }
    } else {
      ClearDefaults(*values.MutableMessage(&record, field));
    }
  }
}

// The parser files a known field that it cannot accept (a stray enumeration value, the wrong wire
// type) among the unknown ones, where it would silently read as its default.
void RefuseMisfiledFields(const Message& record) {
  const auto& values = *record.GetReflection();
  const auto& unknown = values.GetUnknownFields(record);
  for (int i = 0; i < unknown.field_count(); ++i) {
    // A number that the descriptor lacks gives null and is let through, so records from a sender
    // with more fields still decode. Each sub-message has its own unknown set, hence the recursion
    // below.
    if (const Field* field = record.GetDescriptor()->FindFieldByNumber(unknown.field(i).number())) {
      throw DecodeError("Not a valid value of " + field->full_name());
    }
  }
  for (const Field* field : PresentFields(record)) {
    if (field->cpp_type() != Field::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      for (int i = 0; i < values.FieldSize(record, field); ++i) {
        RefuseMisfiledFields(values.GetRepeatedMessage(record, field, i));
      }
    } else {
      RefuseMisfiledFields(values.GetMessage(record, field));
    }
  }
}

}  // namespace

// The caller's record is const and must keep its values, so the clearing works on a copy.
std::string GetBytesFromObj(const Message& record) {
  const std::unique_ptr<Message> lean(record.New());
  lean->CopyFrom(record);
  ClearDefaults(*lean);
  return lean->SerializeAsString();
}

// A value at its default gives an empty string, which Decode turns back into the same value.
std::string GetBytesFromObj(uint64_t value) {
  protobuf::BareId record;
  record.set_value(value);
  return GetBytesFromObj(record);
}

std::string GetBytesFromObj(float value) {
  protobuf::BareFloat record;
  record.set_value(value);
  return GetBytesFromObj(record);
}

// The parser takes an int, so the size is checked before the cast: 2^32 + 5 bytes would otherwise
// be read as 5.
void Decode(std::string_view bytes, Message& into) {
  if (bytes.size() > std::numeric_limits<int>::max() ||
      !into.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    throw DecodeError("Not a valid " + into.GetTypeName());
  }
  // By now `into` is already overwritten, so after a throw it does not hold its old contents.
  RefuseMisfiledFields(into);
}

// Assigned only once decoding has succeeded; a throw leaves the old number in place.
void Decode(std::string_view bytes, uint64_t& into) {
  into = GetLocalObjFromBytes<protobuf::BareId>(bytes).value();
}

void Decode(std::string_view bytes, float& into) {
  into = GetLocalObjFromBytes<protobuf::BareFloat>(bytes).value();
}

}  // namespace soccer::CommonTool
