#include "server/cost.h"

namespace soccer::server {
namespace {

thread_local std::chrono::nanoseconds t_spent{0};

}  // namespace

std::chrono::nanoseconds TimeSpentForThisThread() { return t_spent; }

void SpendForThisThread(std::chrono::nanoseconds time) { t_spent += time; }

}  // namespace soccer::server
