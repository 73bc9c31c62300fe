/*
 * Turns the fields of one JSON record into typed values. The readers share one lookup that treats
 * a missing key and a null alike, give the type's empty value for it, and otherwise check type and
 * size before converting. A mismatch leaves as an exception whose text is built from the key and
 * the expected form. Nothing is copied on construction, so the parsed JSON must outlive the record
 * object and the nested ones made from it.
 */
#include "RequestData.h"

#include <limits>

namespace gateway {

namespace {
[[noreturn]] void WrongType(std::string_view key, std::string_view expected) {
  throw RequestError("'" + std::string(key) + "' must be " + std::string(expected));
}
}  // namespace

// The pointer leads into the record itself. A record that is not a JSON object finds no key, so
// its fields all read as missing.
const nlohmann::json* RequestData::Find(std::string_view key) const {
  const auto found = record.find(key);
  if (found == record.end() || found->is_null()) return nullptr;
  return &*found;
}

std::string RequestData::Text(std::string_view key, std::size_t maxBytes) const {
  const auto* value = Find(key);
  if (value == nullptr) return {};
  if (!value->is_string()) WrongType(key, "a text");
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > maxBytes) WrongType(key, "a text of at most " + std::to_string(maxBytes) + " bytes");
  // PostgreSQL keeps no NUL in a text (it cut the text there), so no engine takes one.
  if (text.find('\0') != std::string::npos) WrongType(key, "a text without NUL characters");
  return text;
}

std::int32_t RequestData::Int(std::string_view key) const {
  const auto* value = Find(key);
  if (value == nullptr) return 0;
  using Limits = std::numeric_limits<std::int32_t>;
  // The parser keeps non-negative integers as unsigned, so each kind is range-checked in its own
  // 64-bit type before it is narrowed: 3000000000 fails the first test, -5 passes the second. A
  // fraction such as 1.5, or a number out of range, falls through to the error.
  if (value->is_number_integer()) {
    if (value->is_number_unsigned()) {
      const auto number = value->get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(Limits::max())) return static_cast<std::int32_t>(number);
    } else {
      const auto number = value->get<std::int64_t>();
      if (number >= Limits::min() && number <= Limits::max()) return static_cast<std::int32_t>(number);
    }
  }
  WrongType(key, "a 32-bit integer");
}

bool RequestData::Bool(std::string_view key) const {
  const auto* value = Find(key);
  if (value == nullptr) return false;
  if (!value->is_boolean()) WrongType(key, "true or false");
  return value->get<bool>();
}

const nlohmann::json& RequestData::List(std::string_view key, std::string_view expected) const {
  // Static, because a reference to it is returned when the key is missing.
  static const nlohmann::json empty = nlohmann::json::array();
  const auto* value = Find(key);
  if (value == nullptr) return empty;
  if (!value->is_array() || value->size() > kMaxListEntries) {
    WrongType(key, std::string(expected) + " of at most " + std::to_string(kMaxListEntries) + " entries");
  }
  return *value;
}

std::vector<std::string> RequestData::TextList(std::string_view key) const {
  std::vector<std::string> texts;
  for (const auto& entry : List(key, "a list of texts")) {
    if (!entry.is_string() || entry.get_ref<const std::string&>().size() > kShortTextBytes ||
        entry.get_ref<const std::string&>().find('\0') != std::string::npos) {
      WrongType(key, "a list of short texts");
    }
    texts.push_back(entry.get<std::string>());
  }
  return texts;
}

std::vector<RequestData> RequestData::RecordList(std::string_view key) const {
  std::vector<RequestData> records;
  for (const auto& entry : List(key, "a list of records")) {
    if (!entry.is_object()) WrongType(key, "a list of records");
    // The nested record refers to the entry in place and carries the same peer.
    records.emplace_back(entry, peer);
  }
  return records;
}

}  // namespace gateway
