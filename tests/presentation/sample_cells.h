#pragma once

#include <cstddef>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "ril_types.h"

// Copies text into a fixed field; text as long as the field leaves no NUL.
template <std::size_t N>
void setText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// One record of each technology with distinct values in every field; the
// expected texts in the tests are written from these.
RIL_CellInfo_v12 gsmCell();
RIL_CellInfo_v12 cdmaCell();
RIL_CellInfo_v12 lteCell();
RIL_CellInfo_v12 wcdmaCell();
RIL_CellInfo_v12 tdscdmaCell();
RIL_CellInfo_v12 nrCell();

// A record whose union is filled with a recognisable byte, so that a printer
// that reads it for an unlisted type shows up.
RIL_CellInfo_v12 cellOfType(RIL_CellInfoType type);

// The identity of a record as the registration responses carry it.
RIL_CellIdentity_v16 identityOf(const RIL_CellInfo_v12& info);

std::string render(const RIL_CellInfo_v12& info);

// Redirects std::cout into a string for the lifetime of the object. The
// presentation tests are single-threaded, so swapping the buffer is safe.
class CoutCapture {
  public:
    CoutCapture() : saved_(std::cout.rdbuf(buffer_.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(saved_); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const { return buffer_.str(); }

  private:
    std::ostringstream buffer_;
    std::streambuf* saved_;
};

std::string summary(const RIL_CellIdentity_v16& identity);
