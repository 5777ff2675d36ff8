#pragma once

#include <string>

namespace engine {

// The numbers are those that replays store.
enum class ParameterType { kFloat = 1, kInteger = 3, kBool = 4, kTrigger = 9 };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::kBool;
  double initial = 0;
  bool overrules = false;  // firing this trigger drops all other pending ones
};

}  // namespace engine
