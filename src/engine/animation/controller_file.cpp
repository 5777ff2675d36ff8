// Small controllers are XML files at their asset path:
//
//   <AnimatorController>
//     <Parameter name="Show" type="bool"/>                bool, trigger, integer or float; `value`
//     <State name="Hidden"> <Route when="Show" to="Pop"/> </State>        the first one starts
//     <State name="Pop" length="0.3" loop="false" speed="Rate" tags="a b" machine="Open">
//       <Behaviour type="AnimatorCloseEnter" closeValue="Show"/>
//       <Track target="Panel/Icon" property="scale" ease="out-back" keys="0: 0, 0.3: 1 1 1"/>
//       <Event at="0.1" name="Chime" argument="2"/>
//       <Route when="end" to="Hidden"/>
//     </State>
//     <Machine name="Open"> <Behaviour .../> <Route .../> </Machine>
//     <Route when="Close" to="Hidden"/>                   from any state
//   </AnimatorController>
//
// A state lasts as long as its longest track unless it has a `length`. The properties are
// position, rotation, scale and active; offset and tilt add to the position and the rotation; on
// the canvas, alpha fades an object with all below it.

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// The transparent comparison lets Named look up a string_view without building a string first.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// These three are filled before `main` and only read afterwards.
ByName<BehaviourMaker>& Behaviours() {
  // Made on the first call, so a registration from another file's static initialiser finds the
  // table whatever order those initialisers run in.
  static ByName<BehaviourMaker> makers;
  return makers;
}

ByName<AnimatorGraph (*)()>& GraphBuilders() {
  static ByName<AnimatorGraph (*)()> builders;
  return builders;
}

ByName<PropertyTrack::Property>& Properties() {
  // A closing `true` marks an additive entry: its setter gets the change and adds it to what the
  // object has now. "active" counts any x above zero as on, so 0.01 still shows the object.
  static ByName<PropertyTrack::Property> properties = {
      {"position", {[](Object& it, Vec3 value) { it.SetLocalPosition(value); }}},
      {"rotation", {[](Object& it, Vec3 value) { it.SetLocalEulerAngles(value); }}},
      {"scale", {[](Object& it, Vec3 value) { it.SetLocalScale(value); }}},
      {"active", {[](Object& it, Vec3 value) { it.SetActive(value.x > 0); }}},
      {"offset",
       {[](Object& it, Vec3 change) { it.SetLocalPosition(it.LocalPosition() + change); }, true}},
      {"tilt",
       {[](Object& it, Vec3 change) { it.SetLocalEulerAngles(it.LocalEulerAngles() + change); },
        true}},
  };
  return properties;
}

// Turns one file's text into a graph. The static readers throw std::invalid_argument without
// knowing where they are, and ForEachChild adds the file and line. The text is kept beside the
// parsed document because Refuse counts lines in it.
class ControllerReader {
 public:
  ControllerReader(std::string file, std::string text)
      : file_(std::move(file)), text_(std::move(text)) {}

  AnimatorGraph Read() {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(text_.c_str());
    if (!result) Refuse(result.offset, result.description());

    AnimatorGraph graph;
    graph.name = file_;
    ForEachChild(document.document_element(), [&](pugi::xml_node node, std::string_view kind) {
      if (kind == "Parameter") {
        graph.parameters.push_back(ReadParameter(node));
      } else if (kind == "State") {
        graph.states.push_back(ReadState(node));
      } else if (kind == "Machine") {
        graph.machines.push_back(ReadMachine(node));
      } else {
        // Whatever is not a known element ends up here, and ReadRoute refuses it by name. Stray
        // text between the elements does too, as a node with an empty name.
        graph.from_any_state.push_back(ReadRoute(node));
      }
    });
    return graph;
  }

 private:
  template <class Visit>
  void ForEachChild(pugi::xml_node parent, Visit visit) const {
    for (const pugi::xml_node node : parent.children()) {
      try {
        visit(node, node.name());
      } catch (const std::invalid_argument& error) {
        Refuse(node.offset_debug(), error.what());
      }
    }
  }

  [[noreturn]] void Refuse(std::ptrdiff_t offset, std::string_view why) const {
    const auto lines = std::ranges::count(std::string_view(text_).substr(0, offset), '\n');
    throw TemplateError(fmt::format("{}:{}: {}", file_, lines + 1, why));
  }

  template <class T>
  static T Attribute(pugi::xml_node node, const char* name, T value = {}) {
    if (const pugi::xml_attribute attribute = node.attribute(name)) {
      ParseValue(attribute.value(), value);
    }
    return value;
  }

  template <class T>
  static const T& Named(const ByName<T>& known, pugi::xml_node node, const char* attribute) {
    // An absent attribute is looked up as an empty name, so a forgotten `type` gets the same
    // refusal as a misspelt one.
    const std::string_view name = node.attribute(attribute).value();
    const auto found = known.find(name);
    if (found == known.end()) {
      throw std::invalid_argument(fmt::format("unknown {} {} '{}'", node.name(), attribute, name));
    }
    return found->second;
  }

  static AnimatorParameter ReadParameter(pugi::xml_node node) {
    static const ByName<ParameterType> kTypes = {{"bool", ParameterType::kBool},
                                                 {"trigger", ParameterType::kTrigger},
                                                 {"integer", ParameterType::kInteger},
                                                 {"float", ParameterType::kFloat}};
    const ParameterType type = Named(kTypes, node, "type");
    // `overrules` stays false, as the format has no attribute for it. A bool's `value` is parsed
    // as a bool and kept as 1 or 0; the other types parse theirs as a number.
    return {.name = Attribute<std::string>(node, "name"),
            .type = type,
            .initial = type == ParameterType::kBool ? Attribute<bool>(node, "value")
                                                    : Attribute<double>(node, "value")};
  }

  static Route ReadRoute(pugi::xml_node node) {
    if (node.name() != std::string_view("Route")) {
      throw std::invalid_argument(fmt::format("unexpected element <{}>", node.name()));
    }
    return {Attribute<std::string>(node, "when"), Attribute<std::string>(node, "to")};
  }

  static BehaviourFactory ReadBehaviour(pugi::xml_node node) {
    BehaviourSettings settings;
    for (const pugi::xml_attribute attribute : node.attributes()) {
      settings[attribute.name()] = attribute.value();
    }
    // The maker is looked up now, so an unknown type is refused with its line while the file is
    // read, not when a playback makes its behaviours. Maker and settings are copied into the
    // factory, which can then outlive the document.
    return [make = Named(Behaviours(), node, "type"), settings] { return make(settings); };
  }

  static PropertyTrack ReadTrack(pugi::xml_node node) {
    PropertyTrack track;
    track.target = Attribute<std::string>(node, "target");
    track.property = Named(Properties(), node, "property");
    const Ease ease = Attribute(node, "ease", Ease::kLinear);
    // "0: 0, 0.3: 1 1 1" is cut at the comma into two keys, and each key at its colon into a time
    // and a value. The track has one ease, which goes to every key.
    for (const std::string& key : Split(Attribute<std::string>(node, "keys"), ',')) {
      const std::vector<std::string> parts = Split(key, ':');
      if (parts.size() != 2) ThrowBadValue(key, "a key such as '0.5: 1 2 3'");
      Track<Vec3>::Key& added = track.value.keys.emplace_back();
      ParseValue(parts[0], added.time);
      ParseValue(parts[1], added.value);
      added.ease = ease;
    }
    // Equal times pass. ReadState relies on this order when it takes the last key's time as the
    // end of the track.
    if (!std::ranges::is_sorted(track.value.keys, {}, &Track<Vec3>::Key::time)) {
      throw std::invalid_argument("the keys are not in order of time");
    }
    return track;
  }

  AnimatorState ReadState(pugi::xml_node element) const {
    AnimatorState state;
    state.name = Attribute<std::string>(element, "name");
    state.machine = Attribute<std::string>(element, "machine");
    state.tags = Words(Attribute<std::string>(element, "tags"));
    state.speed = Attribute<std::string>(element, "speed");

    // Makes the clip for variant 0, the single clip of a state from a file. No variant function is
    // set, so LatchVariant leaves it in place.
    Clip& clip = state.clips[0];
    float last_key = 0;
    ForEachChild(element, [&](pugi::xml_node node, std::string_view kind) {
      if (kind == "Behaviour") {
        state.behaviours.push_back(ReadBehaviour(node));
      } else if (kind == "Track") {
        clip.properties.push_back(ReadTrack(node));
        last_key = std::max(last_key, clip.properties.back().value.keys.back().time);
      } else if (kind == "Event") {
        clip.events.push_back({Attribute<float>(node, "at"), Attribute<std::string>(node, "name"),
                               Attribute<float>(node, "argument")});
      } else {
        state.routes.push_back(ReadRoute(node));
      }
    });
    // PlayStretch plays root motion forward from event to event, so the events have to be in order
    // of time. The stable sort keeps events of the same time in file order.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    // Tracks that end at 0.3 and 0.5 give 0.5. With no track, or with keys at 0 only, the clip's
    // default of 1 stays, because playback divides by the length.
    clip.length = Attribute(element, "length", last_key > 0 ? last_key : clip.length);
    clip.loops = Attribute<bool>(element, "loop");
    return state;
  }

  AnimatorMachine ReadMachine(pugi::xml_node element) const {
    AnimatorMachine machine;
    machine.name = Attribute<std::string>(element, "name");
    ForEachChild(element, [&](pugi::xml_node node, std::string_view kind) {
      if (kind == "Behaviour") {
        machine.behaviours.push_back(ReadBehaviour(node));
      } else {
        machine.routes.push_back(ReadRoute(node));
      }
    });
    return machine;
  }

  std::string file_;
  std::string text_;
};

// A graph built in code wins over an XML file with the same key. The result is empty when neither
// exists; a file that the reader refuses throws instead.
std::optional<AnimatorGraph> FindGraph(const std::string& key) {
  if (const auto built = GraphBuilders().find(key); built != GraphBuilders().end()) {
    return built->second();
  }
  const std::string file = key + ".xml";
  std::optional<std::string> text = Resources::Instance().Read(file);
  if (!text) return std::nullopt;
  return ControllerReader(file, std::move(*text)).Read();
}

const PerRuntime<ByName<Shared<const AnimatorController>>> loaded_controllers;

}  // namespace

// The name is looked up at once, and `at` throws std::out_of_range for one not yet registered. The
// behaviour is made with empty settings.
BehaviourFactory BehaviourNamed(std::string_view name) {
  return [make = Behaviours().at(std::string(name))] { return make({}); };
}

bool RegisterStateBehaviour(std::string_view name, BehaviourMaker make) {
  return Behaviours().emplace(name, make).second;
}

// Properties() fills in its own entries on first use, so a name such as "scale" is already taken:
// the call changes nothing and gives false.
bool RegisterAnimatedProperty(std::string_view name, PropertyTrack::Property property) {
  return Properties().emplace(name, property).second;
}

bool RegisterAnimatorGraph(std::string_view asset_path, AnimatorGraph (*build)()) {
  // The path goes through AssetKey here as in Load, or the two would not meet in the table.
  return GraphBuilders().emplace(AssetKey(asset_path), build).second;
}

Shared<const AnimatorController> AnimatorController::Load(std::string_view asset_path) {
  const std::string key = AssetKey(asset_path);
  // The reference survives a nested Load made while the graph is built, as entries of a std::map
  // do not move. The entry stays empty when the asset is missing or its file is refused, so the
  // next Load tries again.
  Shared<const AnimatorController>& controller = (*loaded_controllers)[key];
  if (controller) return controller;
  if (std::optional<AnimatorGraph> graph = FindGraph(key)) {
    controller = MakeShared<const AnimatorController>(std::move(*graph));
  } else {
    ReportMissing("animator controller", key);
  }
  return controller;
}

}  // namespace engine
