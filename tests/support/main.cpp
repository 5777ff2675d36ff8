#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Tests need no display, sound card or session bus, and must not touch the user's.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
