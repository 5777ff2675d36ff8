#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tests name what they click and wait for in English. These let them find their way when
// SOCCER_LANGUAGE has the game speak another language; otherwise they change nothing.
namespace soccer::test {

// The text itself, then its translations.
std::vector<std::string> WordingsOf(std::string_view english);
// The English texts that a shown text may be a translation of, with its values filled in.
std::vector<std::string> EnglishFormsOf(const std::string& shown);
// The first of those, or else the text itself.
std::string InEnglish(const std::string& shown);

}  // namespace soccer::test
