#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

// Asks the server for a user, and shows their team in a dialog that grows from that point.
void ShowOtherUser(int userId, Vec3 from);

}  // namespace soccer
