#pragma once

#include <filesystem>
#include <string>

namespace soccer::test {

// A key, and a certificate for it that nobody has signed, made out to `name` (an IPv4 address or a
// host name) and valid for an hour from `valid_from` seconds from now.
void WriteSelfSigned(const std::filesystem::path& key_file,
                     const std::filesystem::path& certificate_file,
                     const std::string& name = "127.0.0.1", long valid_from = 0);

}  // namespace soccer::test
