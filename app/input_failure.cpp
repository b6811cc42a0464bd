/*
 * Writes one line to standard error naming a failed read's cause.
 */
#include "input_failure.h"

#include <cstring>
#include <iostream>
#include <string>

void reportInputFailure(int error) {
    std::cerr << std::string("Failed to read standard input: ") + std::strerror(error) + ".\n";
}
