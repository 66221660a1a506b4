// The desktop window with the picture in it, as large as fits and in its own proportions.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/frame.h"

namespace orvalto::window {

class View {
 public:
  View();
  bool is_open() const { return window_ != nullptr; }

  // Brings the window up to date; only what has changed is painted.
  void show(const Frame& frame);
  // The window's contents were lost or its size has changed.
  void invalidate() { shown_.clear(); }

  // The pixel of the picture under a point of the window.
  SDL_Point pixel_at(int x, int y) const;

  void show_cross_hair(bool wanted);
  void ring_bell();

 private:
  // A window pixel covers `first` and, with this share of 256, the picture pixel after it. So
  // edges stay sharp and strokes keep an even width at every size.
  struct Sample {
    int first;
    Rgb share_of_next;
  };
  static std::vector<Sample> samples(int picture_size, int window_size);

  bool fit_picture(SDL_Surface& surface);
  void scale_into_canvas(const Frame& frame, const SDL_Rect& area);

  template <typename T>
  using Owned = std::unique_ptr<T, void (*)(T*)>;
  Owned<SDL_Window> window_{nullptr, SDL_DestroyWindow};
  Owned<SDL_Cursor> cross_hair_{nullptr, SDL_FreeCursor};
  Owned<SDL_Surface> canvas_{nullptr, SDL_FreeSurface};
  SDL_Rect place_{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  std::vector<Sample> columns_;
  std::vector<Sample> rows_;
  Frame shown_;
};

}  // namespace orvalto::window
