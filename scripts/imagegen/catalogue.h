// Every picture the program uses, bundle by bundle.
#ifndef ORVIK_CATALOGUE_H
#define ORVIK_CATALOGUE_H

#include "picture.h"

#include <vector>

namespace Orvik::ImageGen {

std::vector<Picture> catalogue();

} // namespace Orvik::ImageGen

#endif // ORVIK_CATALOGUE_H
