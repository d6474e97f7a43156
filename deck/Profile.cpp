/*
 * Reads an INI-style profile into lines kept byte for byte, answers section and key lookups
 * case-insensitively, and writes changes back by way of a temporary file. ProfileDocument takes a
 * UTF-8 or UTF-16 byte order mark if one is there, splits the body into lines with their exact
 * line ends, and Reindex maps each first-seen section and key to its line. Reads go through Find,
 * while Set edits or inserts lines and then reindexes. Bytes rebuilds the file from the raw
 * pieces, so lines left alone come back unchanged. Profile::WriteStrings rereads the file, applies
 * its entries to a fresh document, and keeps that document only once the disk holds it.
 */
#include "deck/Profile.h"

#include "deck/Numbers.h"
#include "host/AsciiCase.h"
#include "host/PathText.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace hf {

namespace {

// Line breaks are not blanks here: lines are split before they are trimmed, so only these
// characters are stripped from the ends.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

// An input made only of blanks comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only one pair of quotes is stripped, and only when both ends carry the same mark: "'a" stays as
// it is, "''" becomes empty, and quotes inside are kept.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

// Set uses this to refuse any name or value that would split into two lines of the file.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The name between "[" and the first "]" after it, when the line is a section header.
std::optional<std::string_view> SectionHeaderName(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return std::nullopt;
    }
    // Text after the first ']' is ignored: "[Deck] ; note" names Deck, "[a]b]" names a, and "[]"
    // gives an empty name.
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(trimmed.substr(1, close - 1));
}

// Both fields are views into a line's Text, so they are only valid while that string is unchanged.
struct KeyLine {
    std::string_view Name;
    std::string_view Value;
};

// Comment lines and headers are never key lines. The split is at the first '=', so a value may
// itself hold '=': "a = 'x=1'" gives name a and value x=1, while "=x" is refused for its empty
// name.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') {
        return std::nullopt;
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = Trim(trimmed.substr(0, equals));
    if (name.empty()) {
        return std::nullopt;
    }
    return KeyLine{name, Unquote(Trim(trimmed.substr(equals + 1)))};
}

ProfileDocument ReadDocument(FileSystem& files, const std::string& path, const CodePage& codePage) {
    std::string bytes;
    files.ReadFile(path, bytes);  // a file that cannot be read reads as one without sections
    return ProfileDocument(bytes, codePage);
}

}  // namespace

// ---- ProfileDocument --------------------------------------------------------------------

ProfileDocument::ProfileDocument(std::string_view fileBytes, const CodePage& codePage) : codePage_(&codePage) {
    std::string_view body = fileBytes;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
        encoding_ = Encoding::Utf8;
        byteOrderMark_ = body.substr(0, 3);
        body.remove_prefix(3);
    } else if (body.substr(0, 2) == "\xFF\xFE" || body.substr(0, 2) == "\xFE\xFF") {
        // The mark is kept in byteOrderMark_ so that Bytes writes the file back with it.
        encoding_ = body[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
        byteOrderMark_ = body.substr(0, 2);
        body.remove_prefix(2);
    }

    if (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE) {
        const bool little = encoding_ == Encoding::Utf16LE;
        const std::size_t units = body.size() / 2;  // an odd last byte is no character
        auto unitAt = [&](std::size_t i) {
            const auto first = static_cast<unsigned char>(body[2 * i]);
            const auto second = static_cast<unsigned char>(body[2 * i + 1]);
            // Two bytes make one unit in the file's order: the bytes 41 00 give 0x0041 when
            // little-endian and 0x4100 when big-endian.
            return static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
        };
        std::size_t i = 0;
        while (i < units) {
            Line line;
            const std::size_t start = i;
            std::u16string text;
            while (i < units && unitAt(i) != u'\r' && unitAt(i) != u'\n') {
                text += unitAt(i++);
            }
            line.Text = Utf16ToUtf8(text);
            line.Raw = body.substr(2 * start, 2 * (i - start));
            const std::size_t endStart = i;
            if (i < units && unitAt(i) == u'\r') {
                ++i;
            }
            // A '\n' joins the line end only if nothing has been taken yet or a '\r' came first.
            // So "\r\n" is one line end, while "\n\r" and "\r\r" each end two lines, the second of
            // them empty.
            if (i < units && unitAt(i) == u'\n' && (i == endStart || unitAt(endStart) == u'\r')) {
                ++i;
            }
            // The last line of a file without a final break gets an empty RawLineEnd.
            line.RawLineEnd = body.substr(2 * endStart, 2 * (i - endStart));
            lines_.push_back(std::move(line));
        }
        trailingBytes_ = body.substr(2 * units);  // an odd last byte, kept as it was
    } else {
        std::size_t start = 0;
        while (start < body.size()) {
            // When no break is left, npos is clamped to the body's size. An empty body gives no
            // lines, and a final "\r\n" adds no empty line after it.
            const std::size_t end = std::min(body.find_first_of("\r\n", start), body.size());
            std::size_t next = end;
            if (next < body.size() && body[next] == '\r') {
                ++next;
            }
            if (next < body.size() && body[next] == '\n' && (next == end || body[end] == '\r')) {
                ++next;
            }
            Line line;
            line.Raw = body.substr(start, end - start);
            // Text is UTF-8 either way; Raw keeps the file's own bytes for Bytes to write back.
            line.Text = encoding_ == Encoding::Utf8 ? line.Raw : codePage_->Decode(line.Raw);
            line.RawLineEnd = body.substr(end, next - end);
            lines_.push_back(std::move(line));
            start = next;
        }
    }
    Reindex();
}

// Rebuilt from scratch, because an inserted line shifts the LineIndex, HeaderLine and EndLine of
// everything after it.
void ProfileDocument::Reindex() {
    sections_.clear();
    Section* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionHeaderName(lines_[i].Text)) {
            if (current != nullptr) {
                // EndLine is exclusive: it is the index of the next header, or lines_.size() for
                // the last section.
                current->EndLine = i;
            }
            const auto [entry, added] = sections_.try_emplace(AsciiLower(*name));
            current = added ? &entry->second : nullptr;  // a repeated section is not read
            if (current != nullptr) {
                current->HeaderLine = i;
            }
            continue;
        }
        // Lines before the first header, and every line of a repeated section, belong to no
        // section and are skipped.
        if (current == nullptr) {
            continue;
        }
        if (const auto keyLine = ParseKeyLine(lines_[i].Text)) {
            // try_emplace keeps a key's first occurrence, so a later duplicate in the same section
            // is never read. The value is copied, so it does not depend on the line text.
            current->Keys.try_emplace(AsciiLower(keyLine->Name), Key{std::string(keyLine->Value), i});
        }
    }
    if (current != nullptr) {
        current->EndLine = lines_.size();
    }
}

// Both names are ASCII-lowercased, as Reindex stored them. The result is null when either is
// absent and is only good until the next Reindex.
const ProfileDocument::Key* ProfileDocument::Find(std::string_view section, std::string_view key) const {
    const auto found = sections_.find(AsciiLower(section));
    if (found == sections_.end()) {
        return nullptr;
    }
    const auto entry = found->second.Keys.find(AsciiLower(key));
    return entry == found->second.Keys.end() ? nullptr : &entry->second;
}

// The default goes through the same cut as a stored value. The string is cut after MaxValueLength
// characters counted by NextUtf8, not bytes.
std::string ProfileDocument::ReadString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    const Key* found = Find(section, key);
    const std::string_view value = found != nullptr ? std::string_view(found->Value) : defaultValue;
    std::size_t end = 0;
    for (std::size_t characters = 0; end < value.size() && characters < MaxValueLength; ++characters) {
        NextUtf8(value, end);
    }
    return std::string(value.substr(0, end));
}

// An absent key reads as an empty string, and whatever ParseInteger cannot read falls back to
// defaultValue.
std::int32_t ProfileDocument::ReadInteger(std::string_view section, std::string_view key,
                                          std::int32_t defaultValue) const {
    return ParseInteger(ReadString(section, key, "")).value_or(defaultValue);
}

// Any nonzero integer reads as true, so "2" is true; the default goes in as 1 or 0.
bool ProfileDocument::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double ProfileDocument::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
    return ParseFloat(ReadString(section, key, "")).value_or(defaultValue);
}

// A header with no key lines counts as having none, and so does the ignored copy of a repeated
// section.
bool ProfileDocument::SectionHasKeys(std::string_view section) const {
    const auto found = sections_.find(AsciiLower(section));
    return found != sections_.end() && !found->second.Keys.empty();
}

// For a code-page file, text the code page cannot hold throws invalid_argument, which WriteStrings
// turns into ProfileWriteError. UTF-16 output puts each unit's bytes in the file's order, for
// example 'A' becomes 41 00 when little-endian.
std::string ProfileDocument::Encode(std::string_view text) const {
    switch (encoding_) {
        case Encoding::Utf8:
            return std::string(text);
        case Encoding::Ansi:
            if (std::optional<std::string> bytes = EncodeExactly(*codePage_, text)) return std::move(*bytes);
            throw std::invalid_argument("text cannot be written in the file's code page");
        case Encoding::Utf16LE:
        case Encoding::Utf16BE:
            break;
    }
    std::string encoded;
    encoded.reserve(text.size() * 2);
    for (const char16_t unit : Utf8ToUtf16(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        encoded += encoding_ == Encoding::Utf16LE ? low : high;
        encoded += encoding_ == Encoding::Utf16LE ? high : low;
    }
    return encoded;
}

// Inserts at position, which need not be the end, and always ends the new line with CR LF in the
// file's encoding.
void ProfileDocument::AppendLine(std::size_t position, std::string text) {
    // The line before a new one needs a line end of its own.
    if (position > 0 && lines_[position - 1].RawLineEnd.empty()) {
        lines_[position - 1].RawLineEnd = Encode("\r\n");
    }
    Line line;
    line.Raw = Encode(text);
    line.Text = std::move(text);
    line.RawLineEnd = Encode("\r\n");
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    // A name with outer blanks, a ']' or a break would not read back as the same section.
    if (section.empty() || Trim(section) != section || section.find(']') != std::string_view::npos ||
        HasLineBreak(section)) {
        throw std::invalid_argument("section name cannot be written");
    }
    // A key containing '=' or starting with ';' or '[' would read back as another key, a comment
    // or a header.
    if (key.empty() || Trim(key) != key || key.find('=') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[' || HasLineBreak(key)) {
        throw std::invalid_argument("key name cannot be written");
    }
    // Values are written unquoted, so a value with matching outer quotes or outer blanks reads
    // back without them.
    if (HasLineBreak(value)) {
        throw std::invalid_argument("value cannot be written");
    }
    // Before anything changes: the file's code page may lack a letter of them.
    Encode(section);
    Encode(key);
    Encode(value);

    const auto found = sections_.find(AsciiLower(section));
    if (found == sections_.end()) {
        // A new section is set off by one blank line, unless the file is empty or already ends
        // with a blank line.
        if (!lines_.empty() && !Trim(lines_.back().Text).empty()) {
            AppendLine(lines_.size(), "");
        }
        AppendLine(lines_.size(), "[" + std::string(section) + "]");
        AppendLine(lines_.size(), std::string(key) + "=" + std::string(value));
    } else if (const auto entry = found->second.Keys.find(AsciiLower(key)); entry != found->second.Keys.end()) {
        Line& line = lines_[entry->second.LineIndex];
        // Reindex recorded this line as a key line, so it parses again. The rewrite keeps the
        // key's spelling and RawLineEnd but drops any spacing around '=' and any quotes.
        const std::string_view existingName = ParseKeyLine(line.Text)->Name;  // the file's spelling
        line.Text = std::string(existingName) + "=" + std::string(value);
        line.Raw = Encode(line.Text);
    } else {
        // The key goes after the section's last non-blank line, so blank lines before the next
        // header stay there. For example, with the header at 3, a key at 4, blanks at 5 and 6 and
        // EndLine 7, it is inserted at 5; a section holding only blanks gets it right after the
        // header.
        std::size_t after = found->second.HeaderLine;
        for (std::size_t i = found->second.EndLine; i > found->second.HeaderLine + 1; --i) {
            if (!Trim(lines_[i - 1].Text).empty()) {
                after = i - 1;
                break;
            }
        }
        AppendLine(after + 1, std::string(key) + "=" + std::string(value));
    }
    // The edit or insertion above has changed the lines, so the map is rebuilt before the next
    // lookup.
    Reindex();
}

// The mark, then each line's raw bytes and line end, then any odd trailing byte; an unchanged
// document gives back the file's exact bytes.
std::string ProfileDocument::Bytes() const {
    std::string bytes = byteOrderMark_;
    for (const Line& line : lines_) {
        bytes += line.Raw;
        bytes += line.RawLineEnd;
    }
    bytes += trailingBytes_;
    return bytes;
}

// ---- Profile ----------------------------------------------------------------------------

ProfileWriteError::ProfileWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}

// The document is read once here; a file that cannot be read gives a document without sections.
Profile::Profile(std::string path, FileSystem& files, const CodePage& codePage)
    : path_(std::move(path)), files_(files), codePage_(codePage), document_(ReadDocument(files_, path_, codePage_)) {}

std::optional<std::string> ProfileTempPath(const std::string& path, std::size_t index) {
    // A path with no separator wraps npos plus one to zero, so the whole path counts as the name.
    const std::size_t nameLength = path.size() - (path.find_last_of("\\/:") + 1);
    const std::size_t tagLength = std::min<std::size_t>(nameLength, 4);
    const std::size_t digits = tagLength == 0 ? 0 : tagLength - 1;
    if (tagLength == 0 || index >= (std::size_t{1} << (4 * digits))) {
        return std::nullopt;
    }
    // Up to the last four characters of the name become '~' and hex digits of index. "deck.ini"
    // with index 10 gives "deck~00A", and from index 4096 there is no name. A one-character name
    // allows only index 0, giving "~", and an empty name allows none.
    std::string tempPath = path.substr(0, path.size() - tagLength) + "~";
    for (std::size_t digit = digits; digit-- > 0;) {
        tempPath += "0123456789ABCDEF"[(index >> (4 * digit)) & 0xF];
    }
    return tempPath;
}

namespace {

// A temporary file of this write's own beside `path`, holding the bytes on the disk; none
// when no name is free or the disk refuses it.
std::optional<std::string> CreateTempFile(FileSystem& files, const std::string& path, std::string_view bytes) {
    // The loop ends only through a return: a created file, a failure, or running out of names.
    for (std::size_t index = 0;; ++index) {
        const std::optional<std::string> tempPath = ProfileTempPath(path, index);
        if (!tempPath) {
            return std::nullopt;
        }
        // A file that is itself named like a temporary file, such as "~000" at index 0, must not
        // be chosen as its own temporary.
        if (EqualIgnoringAsciiCase(*tempPath, path)) {
            continue;
        }
        switch (files.CreateDurably(*tempPath, bytes)) {
            case FileCreate::Created:
                return tempPath;
            case FileCreate::Exists:
                continue;  // another program's, or left by a machine that stopped mid-write
            case FileCreate::Failed:
                return std::nullopt;
        }
    }
}

bool ReplaceContent(FileSystem& files, const std::string& path, std::string_view bytes,
                    const FileAttributes& attributes) {
    const std::optional<std::string> tempPath = CreateTempFile(files, path, bytes);
    if (!tempPath) {
        return false;
    }
    // The file's attributes go onto the temporary file first, so the replaced file keeps them. If
    // they cannot be set, that counts as a failed replace.
    const FileReplace replaced =
        files.SetAttributes(*tempPath, attributes) ? files.Replace(*tempPath, path) : FileReplace::Failed;
    if (replaced != FileReplace::Replaced) {
        files.Remove(*tempPath);
        // The temporary file showed that the text fits on the disk: written over the held
        // file, it cannot stop half way for want of room.
        return replaced == FileReplace::Held && files.Overwrite(path, bytes);
    }
    return true;
}

}  // namespace

bool ReplaceFileContent(FileSystem& files, const std::string& path, std::string_view bytes) {
    const FileAttributes attributes = files.Attributes(path);
    // A read-only file is refused before any temporary file is made.
    return !attributes.ReadOnly && ReplaceContent(files, path, bytes, attributes);
}

void Profile::WriteStrings(const std::vector<ProfileEntry>& entries) {
    const FileAttributes attributes = files_.Attributes(path_);
    if (attributes.ReadOnly) {
        throw ProfileWriteError(path_);
    }
    // Start from the file as it is now, so that a change made meanwhile is not lost.
    std::string current;
    // Only a Failed read stops the write; any other result goes on with whatever was read.
    if (files_.ReadFile(path_, current) == FileRead::Failed) {
        throw ProfileWriteError(path_);
    }
    ProfileDocument document(current, codePage_);
    // Entries are applied in order, so a later entry for the same key wins. One entry that cannot
    // be written stops them all before anything reaches the disk.
    try {
        for (const ProfileEntry& entry : entries) {
            document.Set(entry.Section, entry.Key, entry.Value);
        }
    } catch (const std::invalid_argument&) {
        throw ProfileWriteError(path_);
    }
    if (!ReplaceContent(files_, path_, document.Bytes(), attributes)) {
        throw ProfileWriteError(path_);
    }
    // Taken over only once the disk holds the new text, so when writing throws, reads keep showing
    // the old file.
    document_ = std::move(document);
}

}  // namespace hf
