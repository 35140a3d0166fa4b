#include "console/number_form.h"

namespace velmora {

std::string NumberText(float) { return " 0"; }
std::string FieldText(std::string_view, float) { return " 0"; }
double Floor(double v) { return v; }

}  // namespace velmora
