#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

namespace soccer::VormDebug {

// A record as JSON, for a log line; empty when it cannot be written.
std::string RecordJson(const google::protobuf::Message& record);

}  // namespace soccer::VormDebug
