#include "engine/core/json_document.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/shortened.h"

namespace engine {

namespace {

// Counts lines as the parser reads. `lastLine` is the line of the last character read that is
// not white space: when the parser reports a value it has read the value's last character and
// at most one delimiter right behind it, so this is the line the value stands on.
struct LineTracker {
  int line = 1;
  int lastLine = 1;
};

class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, LineTracker* tracker) : at_(at), tracker_(tracker) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    const char c = *at_;
    if (c == '\n') {
      ++tracker_->line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      tracker_->lastLine = tracker_->line;
    }
    ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) {
    return a.at_ == b.at_;
  }

 private:
  const char* at_;
  LineTracker* tracker_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." ->
// "syntax error ...".
std::string ParserReason(const std::string& what) {
  std::string reason = what;
  if (auto bracket = reason.find("] ");
      reason.starts_with("[json.") && bracket != std::string::npos) {
    reason = reason.substr(bracket + 2);
  }
  if (auto column = reason.find("column "); column != std::string::npos) {
    if (auto colon = reason.find(": ", column); colon != std::string::npos) {
      reason = reason.substr(colon + 2);
    }
  }
  // The parser quotes what it last read, which may be any bytes and a whole unclosed string:
  // keep the message short and plain text.
  static constexpr std::string_view kLastRead = "last read: '";
  if (auto quote = reason.find(kLastRead); quote != std::string::npos) {
    const size_t from = quote + kLastRead.size();
    size_t end = reason.find("'; expected ", from);
    if (end == std::string::npos) end = reason.rfind('\'');
    if (end == std::string::npos || end < from) end = reason.size();
    reason = reason.substr(0, from) + Shortened(std::string_view(reason).substr(from, end - from)) +
             reason.substr(end);
  }
  for (char& c : reason) {
    if (static_cast<unsigned char>(c) >= 0x80 || (static_cast<unsigned char>(c) < 0x20)) c = '?';
  }
  return reason;
}

// Line and column of the byte at 1-based offset `byte`.
std::pair<int, int> Position(std::string_view text, size_t byte) {
  int line = 1;
  int column = 1;
  const size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

// Builds the document from the parser's events, noting each value's line and refusing a key
// that its object already has and a list or object nested too deep.
class JsonDocumentBuilder {
 public:
  using json = nlohmann::json;

  JsonDocumentBuilder(JsonDocument& document, const LineTracker& tracker, std::string_view text)
      : document_(document), tracker_(tracker), text_(text) {}

  const std::string& Error() const { return error_; }

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(json::number_integer_t value) { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
  bool number_float(json::number_float_t value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(json::object()); }
  bool key(std::string& name) {
    if (open_.back().value->contains(name)) {
      error_ = std::to_string(tracker_.lastLine) + ": " +
               Shortened(JsonDocument::Member(OpenPath(), name)) + ": the key \"" +
               Shortened(name) + "\" is given twice";
      return false;
    }
    pendingKey_ = std::move(name);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  // `byte` counts what the parser read, up to the character where it gave up.
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& ex) {
    const auto [line, column] = Position(text_, byte);
    error_ = std::to_string(line) + ":" + std::to_string(column) + ": " + ParserReason(ex.what());
    return false;
  }

 private:
  // A list or object being filled. Containers are filled only while open, and nothing is
  // added beside them meanwhile, so the pointers stay good until they close.
  struct OpenValue {
    json* value;
    JsonDocument::Lines* lines;
    // The key it stands under in its object ("" in a list or as the document).
    std::string key;
  };

  bool Open(json value) {
    if (open_.size() >= JsonDocument::kMaxDepth) {
      error_ = std::to_string(tracker_.line) + ": lists and objects nest more than " +
               std::to_string(JsonDocument::kMaxDepth) + " deep";
      return false;
    }
    std::string key = open_.empty() || open_.back().value->is_array() ? "" : pendingKey_;
    if (!Add(std::move(value))) return false;
    open_.push_back({current_, currentLines_, std::move(key)});
    return true;
  }

  // Places a value into the open container (or makes it the document) and notes its line.
  bool Add(json value) {
    const int line = tracker_.lastLine;
    if (open_.empty()) {
      document_.root_ = std::move(value);
      current_ = &document_.root_;
      currentLines_ = &document_.lines_;
    } else if (OpenValue& parent = open_.back(); parent.value->is_array()) {
      parent.value->push_back(std::move(value));
      current_ = &parent.value->back();
      currentLines_ = &parent.lines->elements.emplace_back();
    } else {
      current_ = &((*parent.value)[pendingKey_] = std::move(value));
      parent.lines->keys.push_back(std::move(pendingKey_));
      currentLines_ = &parent.lines->members.emplace_back();
    }
    currentLines_->line = line;
    return true;
  }

  // The path of the innermost open container, worked out only for a message.
  std::string OpenPath() const {
    std::string path;
    for (size_t i = 1; i < open_.size(); ++i) {
      const json& parent = *open_[i - 1].value;
      path = parent.is_array() ? JsonDocument::Element(path, parent.size() - 1)
                               : JsonDocument::Member(path, open_[i].key);
    }
    return path;
  }

  JsonDocument& document_;
  const LineTracker& tracker_;
  std::string_view text_;
  std::vector<OpenValue> open_;
  std::string pendingKey_;
  json* current_ = nullptr;
  JsonDocument::Lines* currentLines_ = nullptr;
  std::string error_;
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string& error) {
  JsonDocument document;
  LineTracker tracker;
  JsonDocumentBuilder builder(document, tracker, text);
  const TrackingIterator first(text.data(), &tracker);
  const TrackingIterator last(text.data() + text.size(), &tracker);
  const bool parsed =
      nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                /*strict=*/true, /*ignore_comments=*/true);
  if (!parsed) {
    error = builder.Error().empty() ? "1:1: the text is not JSON" : builder.Error();
    return std::nullopt;
  }
  return document;
}

int JsonDocument::LineOf(std::string_view path) const {
  const Lines* at = &lines_;
  std::string_view rest = path;
  bool first = true;
  while (!rest.empty()) {
    const Lines* next = nullptr;
    if (rest.front() == '[') {
      const size_t close = rest.find(']');
      if (close == std::string_view::npos) break;
      size_t index = 0;
      const auto [end, fault] = std::from_chars(rest.data() + 1, rest.data() + close, index);
      if (fault != std::errc() || end != rest.data() + close) break;
      if (index < at->elements.size()) next = &at->elements[index];
      rest.remove_prefix(close + 1);
    } else {
      if (!first && rest.front() == '.') rest.remove_prefix(1);
      // A key may itself hold '.' or '[': the longest one that the path goes on from wins.
      size_t taken = 0;
      for (size_t i = 0; i < at->keys.size(); ++i) {
        const std::string& key = at->keys[i];
        if (key.size() < taken || !rest.starts_with(key)) continue;
        if (key.size() < rest.size() && rest[key.size()] != '.' && rest[key.size()] != '[')
          continue;
        taken = key.size();
        next = &at->members[i];
      }
      rest.remove_prefix(next ? taken : rest.size());
    }
    if (!next) break;
    at = next;
    first = false;
  }
  return at->line;
}

std::string JsonDocument::Member(std::string_view path, std::string_view key) {
  std::string member(path);
  if (!member.empty()) member += '.';
  member += key;
  return member;
}

std::string JsonDocument::Element(std::string_view path, size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

}  // namespace engine
