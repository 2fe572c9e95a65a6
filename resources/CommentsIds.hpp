#pragma once
// Window, control and bitmap ids of the Comments window.

inline constexpr unsigned long kCommentsWindowId = 15300;
inline constexpr unsigned long kCommentsLabelId = 15301;
inline constexpr unsigned long kCommentsCopyrightId = 15302;
inline constexpr unsigned long kCommentsTextId = 15303;
inline constexpr unsigned long kCommentsSetCanvasId = 15304;
inline constexpr unsigned long kCommentsOkId = 15305;
inline constexpr unsigned long kCommentsToolBarId = 15306;
inline constexpr unsigned long kCommentsCutButton = 15307;
inline constexpr unsigned long kCommentsCopyButton = 15308;
inline constexpr unsigned long kCommentsPasteButton = 15309;
inline constexpr unsigned long kCommentsClearButton = 15310;
inline constexpr unsigned long kCommentsInfoAreaId = 15311;
