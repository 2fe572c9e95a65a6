/*
 * Keeps the columns of a list row and cuts row text into one field per column. Columns must be
 * added from left to right, because each addition also moves the right edge of the one before it.
 * Splitting depends only on how many columns there are, not on their widths.
 */
#include "views/ColumnLayout.hpp"

#include <string>

namespace {

// Stands in for a doubled separator while the text is split; no row text holds it.
constexpr char kEscapedSeparator = 0x7F;

std::string withoutTrailingBlanks(std::string field) {
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\n' ||
                              field.back() == '\r'))
        field.pop_back();
    return field;
}

}  // namespace

bool ColumnLayout::addColumn(int x, int width, unsigned long textFlags) {
    int half = 10;
    if (!m_columns.empty()) {
        ListBoxColumn& last = m_columns.back();
        // The gap is shared between neighbours: a column at 0 of width 50 followed by one at 70 of
        // width 30 gives half 10, so the edges are 60 and 110. The first column uses 10.
        const int gap = x - (last.x + last.width);
        half = gap / 2;
        last.rightEdge = static_cast<std::uint16_t>(last.x + last.width + half);
    }
    m_columns.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(width),
                         textFlags, static_cast<std::uint16_t>(x + width + half)});
    return true;
}

int ColumnLayout::itemWidth(unsigned long style) const {
    if (m_columns.empty()) return 0;
    const ListBoxColumn& last = m_columns.back();
    return (style & columnLines) ? last.rightEdge : last.x + last.width;
}

std::vector<IString> ColumnLayout::splitFields(const IString& text, char separator) const {
    std::string rest;
    for (const char* c = text.c_str(); *c; ++c) {
        // Pairs are taken from the left: with separator | and two columns, a||b|c gives a|b and c.
        if (c[0] == separator && c[1] == separator) {
            rest += kEscapedSeparator;
            ++c;
        } else {
            rest += *c;
        }
    }
    std::vector<IString> fields;
    fields.reserve(m_columns.size());
    std::size_t from = 0;
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        std::string field;
        if (from <= rest.size()) {
            const std::size_t end = rest.find(separator, from);
            field = rest.substr(from, end == std::string::npos ? std::string::npos : end - from);
            // Moving past the end leaves the remaining columns empty; text beyond the last column
            // is dropped.
            from = end == std::string::npos ? rest.size() + 1 : end + 1;
        }
        for (char& c : field)
            if (c == kEscapedSeparator) c = separator;
        fields.emplace_back(withoutTrailingBlanks(std::move(field)));
    }
    return fields;
}
