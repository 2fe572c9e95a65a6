#pragma once
// Files dropped on the track grid arrive as URIs (text/uri-list). Only local files are
// opened: "file:" URIs without a host or with "localhost", percent-decoded.

#include <string>
#include <vector>

// The local path a "file:" URI names; empty for another scheme, another host, or an
// encoding that does not decode to a path (a bad "%" escape, a NUL byte).
std::string localPathOfUri(const std::string& uri);
// Whether a drag is accepted: a final extension .mid or .ksq in any case, or a MIDI type
// ("audio/midi", "audio/x-midi").
bool acceptsDroppedFile(const std::string& path, const std::string& mimeType = std::string());
// The file a drop opens: the first URI of the list that names an accepted local file;
// empty when none does.
std::string fileToOpenFromDrop(const std::vector<std::string>& uris,
                               const std::string& mimeType = std::string());
