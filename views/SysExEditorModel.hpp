#pragma once
// The checks of the SysEx event editor's OK: the bytes field's words become the message's
// bytes, or the first failed check's text.

#include <string>

#include "views/SysExBytes.hpp"

struct SysExValidation {
    bool ok = false;
    SysExBytes bytes;               // when ok; empty for a text without words
    const char* problem = nullptr;  // when not ok
};

SysExValidation validateSysExText(const std::string& text);

// The bytes field after "~Add" with a company row chosen (0-39).
std::string withCompanyId(const std::string& bytesText, int companyRow);
