// Pieces of a level file's text for the data checks, which read the files
// as text: the readers accept far more than a level that plays well.
#pragma once

#include <string>
#include <vector>

// The text of the first <tag> element inside `element`, or "".
std::string LevelChild(const std::string& element, const std::string& tag);
// The rows of an element's text, which must start on a line of its own;
// false when there is no such element.
bool LevelRows(const std::string& text, const std::string& tag, std::vector<std::string>& rows);
