#pragma once

// Settings of the saved-progress storage.
namespace Settings {
/// Key of the saved-progress record in the key-value store.
inline constexpr const char* kSaveKey = "GameData";
/// Copy of the record written by every successful save, used to recover from a corrupt one.
inline constexpr const char* kLastGoodKey = "GameData.lastgood";
/// Prefix of the keys under which unreadable records are kept ("GameData.corrupt.<stamp>").
inline constexpr const char* kCorruptKeyPrefix = "GameData.corrupt.";
/// File of the scrambled form, under the data directory.
inline constexpr const char* kSaveFileName = "/Sava.data";
/// The five UTF-16 code units the file form is scrambled with.
inline constexpr char16_t kSaveFileXorKey[] = u"Vd7rQ";
/// What the player is told about saved progress (both languages: it may show before the
/// language is known).
inline constexpr const char* kNoticeRestoredBackup = "存档损坏，已从备份恢复";
inline constexpr const char* kNoticeStartedFresh = "存档损坏，已重新开始，原文件已保留";
inline constexpr const char* kNoticeReadOnly = "进度无法保存";
inline constexpr const char* kNoticeSaveFailed = "存档保存失败，稍后重试";
}  // namespace Settings
