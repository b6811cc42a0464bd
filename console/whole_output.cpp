/*
 * Hands the composed text to std::cout in a single insertion, then flushes once.
 */
#include "whole_output.h"

#include <iostream>

void printWhole(const std::string& text) {
    std::cout << text << std::flush;
}
