#pragma once

// Tag names the scenes give their objects.
struct Tag {
  static constexpr const char* Canvas = "Canvas";
};
