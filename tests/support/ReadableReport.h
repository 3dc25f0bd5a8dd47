#pragma once
#include "tests/support/ReportedMessage.h"
#include <gtest/gtest.h>
#include <string>

// The most a report box may hold whatever the length of the line it reports: the longest message, the
// hint, a location and the cut inserts, a small part of what a screen shows.
constexpr size_t kReadableReportLimit = 800;

// Whether a report box can be read and answered: it keeps to the limit, holds no half of a surrogate
// pair alone, and names a line.
inline testing::AssertionResult IsReadableReport(const std::wstring& text) {
    if (text.size() > kReadableReportLimit)
        return testing::AssertionFailure() << text.size() << " characters: " << text.substr(0, 300);
    for (size_t i = 0; i < text.size(); ++i) {
        bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF, low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            return testing::AssertionFailure()
                   << "lone surrogate at " << i << ": " << testing::PrintToString(text);
    }
    if (ReportedLine(text) <= 0)
        return testing::AssertionFailure() << "no line: " << testing::PrintToString(text);
    return testing::AssertionSuccess();
}
