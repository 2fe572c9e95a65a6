#pragma once
// File names when saving and converting. Names keep their case and "/"; extensions are
// compared case-insensitively, and only the final one (after the last "." of the last
// path element) counts.

#include <cstddef>

#include "platform/base/IString.hpp"

// The name with the type's extension (".mid" for "MThd", ".ksq" for "KSeq") appended
// unless its final extension already is that one: SONG.MID stays, TUNE becomes
// TUNE.mid, TUNE.mid.bak becomes TUNE.mid.bak.mid.
IString withTypeExtension(const IString& name, const IString& tag);
// The name after a conversion to the other type: a final ".mid" becomes ".ksq" (toNative)
// or a final ".ksq" ".mid", in the case it had (.MID and .KSQ, .mid and .ksq); any other
// name is left as it is.
IString convertedFileName(const IString& name, bool toNative);
// Whether saving asks "This sequence has audio events. ...": a Standard MIDI sequence
// whose audio track holds events.
bool asksAudioQuestion(const IString& tag, std::size_t audioEvents);
// The name a Yes to that question saves under: native, ".ksq" as its final extension.
IString nativeSaveName(const IString& name);
