#pragma once

#include <chrono>

namespace soccer::server {

// The time that the calls made on this thread have taken of what the server has only so much of:
// the store's thread, its readers, and the cores that hash passwords. The web server weighs each
// address's calls by it, so that a fair share counts what its calls cost, not only how many they
// were.
std::chrono::nanoseconds TimeSpentForThisThread();
void SpendForThisThread(std::chrono::nanoseconds time);

}  // namespace soccer::server
