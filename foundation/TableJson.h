#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// Shared steps of the readers of shipped tables and data assets. Every step reports what went wrong
// in `error` (naming the asset, the row and the field) and returns false; nothing throws.
namespace TableJson {

// Parses outside text without exceptions; false with a message when it is not JSON.
bool Parse(std::string_view text, std::string_view what, nlohmann::json& out, std::string& error);

// The root must be an array of objects.
bool RequireArrayOfObjects(const nlohmann::json& root, std::string_view what, std::string& error);
bool RequireObject(const nlohmann::json& value, std::string_view what, std::string& error);

// Field readers: the field must exist and hold the kind named. `where` prefixes the message.
bool Text(const nlohmann::json& obj, const char* field, std::string& out, std::string_view where, std::string& error);
// A text that may also be null (written as null by the level generator).
bool TextOrNull(const nlohmann::json& obj, const char* field, std::string& out, bool& isNull, std::string_view where,
                std::string& error);
bool Int(const nlohmann::json& obj, const char* field, int& out, std::string_view where, std::string& error);
bool Float(const nlohmann::json& obj, const char* field, float& out, std::string_view where, std::string& error);
bool Double(const nlohmann::json& obj, const char* field, double& out, std::string_view where, std::string& error);
bool Bool(const nlohmann::json& obj, const char* field, bool& out, std::string_view where, std::string& error);
bool Array(const nlohmann::json& obj, const char* field, const nlohmann::json*& out, std::string_view where,
           std::string& error);

// An int list written either as a JSON array of integers or as a designer's cell "5/6/7".
bool IntList(const nlohmann::json& obj, const char* field, std::vector<int>& out, std::string_view where,
             std::string& error);

// "5/6/7" -> {5, 6, 7}; "7" -> {7}. Each part must be a whole decimal integer (strict).
bool SlashInts(std::string_view cell, std::vector<int>& out, std::string& error);

// "Data/GunsProperty row 3" and the like.
std::string Where(std::string_view what, size_t row);

}  // namespace TableJson
