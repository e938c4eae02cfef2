#include "engine/core/json_document.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <vector>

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
  // The parser quotes what it last read, which may be any bytes; keep the message plain text.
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
// that its object already has.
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

  bool start_object(std::size_t) {
    if (!Add(json::object())) return false;
    open_.push_back({current_, currentPath_, {}});
    return true;
  }
  bool key(std::string& name) {
    Open& object = open_.back();
    pendingPath_ = JsonDocument::Member(object.path, name);
    if (!object.keys.insert(name).second) {
      error_ = std::to_string(tracker_.lastLine) + ": " + pendingPath_ + ": the key \"" + name +
               "\" is given twice";
      return false;
    }
    pendingKey_ = std::move(name);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (!Add(json::array())) return false;
    open_.push_back({current_, currentPath_, {}});
    return true;
  }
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
  struct Open {
    json* value;
    std::string path;
    std::unordered_set<std::string> keys;
  };

  // Places a value into the open container (or makes it the document) and notes its line.
  bool Add(json value) {
    std::string path;
    json* placed = nullptr;
    if (open_.empty()) {
      document_.root_ = std::move(value);
      placed = &document_.root_;
    } else if (Open& parent = open_.back(); parent.value->is_array()) {
      path = JsonDocument::Element(parent.path, parent.value->size());
      parent.value->push_back(std::move(value));
      placed = &parent.value->back();
    } else {
      path = pendingPath_;
      placed = &((*parent.value)[pendingKey_] = std::move(value));
    }
    document_.lines_[path] = tracker_.lastLine;
    // Containers are filled only while open, and nothing is added beside them meanwhile, so
    // the pointer stays good until they close.
    current_ = placed;
    currentPath_ = std::move(path);
    return true;
  }

  JsonDocument& document_;
  const LineTracker& tracker_;
  std::string_view text_;
  std::vector<Open> open_;
  std::string pendingKey_;
  std::string pendingPath_;
  json* current_ = nullptr;
  std::string currentPath_;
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
  std::string at(path);
  while (true) {
    if (auto it = lines_.find(at); it != lines_.end()) return it->second;
    if (at.empty()) return 0;
    // Drop the last member or element.
    const size_t cut = at.find_last_of(".[");
    at.resize(cut == std::string::npos ? 0 : cut);
  }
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
