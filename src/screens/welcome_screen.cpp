#include "screens/welcome_screen.h"

namespace velmora {

void WelcomeScreen(Console&) {}

}  // namespace velmora
