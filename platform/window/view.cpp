/*
 * Scales a picture of fixed size into a window of any size. `show` compares the new frame with the
 * last one shown, scales the rectangle that differs into a canvas and copies it to the window
 * surface. An empty `shown_` means that nothing in the window can be relied on: the next `show`
 * then works out the place, the sample tables and the canvas again. `pixel_at` goes the opposite
 * way through the same place, so it follows the last fit.
 */
#include "platform/window/view.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace orvalto::window {
namespace {

constexpr Rgb WHOLE_SHARE = 256;

// The largest size, in halves of the picture, that leaves the desktop some room.
int first_size_in_halves() {
  constexpr int PERCENT_OF_DESKTOP = 94;
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 2;
  const int halves = std::min(2 * desktop.w * PERCENT_OF_DESKTOP / (100 * SCREEN_WIDTH),
                              2 * desktop.h * PERCENT_OF_DESKTOP / (100 * SCREEN_HEIGHT));
  // Between the picture's own size and three times that, even if the desktop is smaller; 3 halves
  // make one and a half times.
  return std::clamp(halves, 2, 6);
}

Rgb mix(Rgb a, Rgb b, Rgb share_of_b) {
  if (share_of_b == 0 || a == b) return a;
  // Red and blue are computed together: 255 * 256 fits in 16 bits, so blue does not run into red.
  // Green lies between them and needs its own pass. A channel of 0 mixed with 200 at a share of 64
  // gives 50.
  const auto channels = [&](Rgb mask) {
    return ((a & mask) * (WHOLE_SHARE - share_of_b) + (b & mask) * share_of_b) / WHOLE_SHARE & mask;
  };
  return channels(0xff00ff) | channels(0x00ff00);
}

// The smallest rectangle that holds all differences; empty when there are none.
SDL_Rect changed_area(const Frame& before, const Frame& after) {
  // The sizes differ when nothing has been shown yet, and then everything counts as changed.
  if (before.size() != after.size()) return {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  SDL_Rect area{};
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const Rgb* old_row = &before[y * SCREEN_WIDTH];
    const Rgb* new_row = &after[y * SCREEN_WIDTH];
    if (std::equal(old_row, old_row + SCREEN_WIDTH, new_row)) continue;
    // The rows are known to differ, so both searches stop inside the row.
    int left = 0;
    int right = SCREEN_MAX_X;
    while (old_row[left] == new_row[left]) ++left;
    while (old_row[right] == new_row[right]) --right;
    const SDL_Rect in_row{left, y, right - left + 1, 1};
    const SDL_Rect so_far = area;
    // SDL leaves an empty rectangle out of a union, so the first changed row does not stretch the
    // area to the corner 0, 0.
    SDL_UnionRect(&so_far, &in_row, &area);
  }
  return area;
}

// Every pixel of a w x h canvas that this part of the picture touches.
SDL_Rect scaled_area(const SDL_Rect& area, int w, int h) {
  const int left = area.x * w / SCREEN_WIDTH;
  const int top = area.y * h / SCREEN_HEIGHT;
  // The end is rounded down and one is added, so that a partly covered last pixel is painted too;
  // the minimum keeps it on the canvas.
  const int right = std::min((area.x + area.w) * w / SCREEN_WIDTH + 1, w);
  const int bottom = std::min((area.y + area.h) * h / SCREEN_HEIGHT + 1, h);
  return {left, top, right - left, bottom - top};
}

}  // namespace

View::View() {
  const int halves = first_size_in_halves();
  window_.reset(SDL_CreateWindow("Orvalto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 SCREEN_WIDTH * halves / 2, SCREEN_HEIGHT * halves / 2,
                                 SDL_WINDOW_RESIZABLE));
  if (!window_) return;
  // From this size on a window pixel touches at most two picture pixels, which is all that a
  // Sample can describe.
  SDL_SetWindowMinimumSize(window_.get(), SCREEN_WIDTH, SCREEN_HEIGHT);
  cross_hair_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
}

std::vector<View::Sample> View::samples(int picture_size, int window_size) {
  std::vector<Sample> result;
  for (int i = 0; i < window_size; ++i) {
    const int first = i * picture_size / window_size;
    // How far the window pixel reaches into the next picture pixel, in units of 1/(picture_size *
    // window_size). With 2 picture pixels on 3 window pixels the overhangs are -1, 1 and 0, so
    // only the middle one mixes, with 128 of 256.
    const int overhang = (i + 1) * picture_size - (first + 1) * window_size;
    result.push_back({first, std::max(overhang, 0) * WHOLE_SHARE / picture_size});
  }
  return result;
}

bool View::fit_picture(SDL_Surface& surface) {
  const int width = std::max(std::min(surface.w, surface.h * SCREEN_WIDTH / SCREEN_HEIGHT), 2);
  const int height = width * SCREEN_HEIGHT / SCREEN_WIDTH;
  place_ = {(surface.w - width) / 2, (surface.h - height) / 2, width, height};
  columns_ = samples(SCREEN_WIDTH, width);
  rows_ = samples(SCREEN_HEIGHT, height);
  canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  // Blackens the margins, where a picture of another size may have been.
  SDL_FillRect(&surface, nullptr, 0);
  return canvas_ != nullptr;
}

void View::scale_into_canvas(const Frame& frame, const SDL_Rect& area) {
  // One entry more than the picture is wide, because the last column also reads its right
  // neighbour, with a share of 0.
  std::array<Rgb, SCREEN_WIDTH + 1> line{};
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Sample row = rows_[y];
    const Rgb* upper = &frame[row.first * SCREEN_WIDTH];
    // The last picture row has none below it; its share is 0, and `upper` stands in so that
    // nothing past the frame is read.
    const Rgb* lower = row.share_of_next == 0 ? upper : upper + SCREEN_WIDTH;
    for (int x = 0; x < SCREEN_WIDTH; ++x) line[x] = mix(upper[x], lower[x], row.share_of_next);
    Rgb* out = static_cast<Rgb*>(canvas_->pixels) + y * canvas_->pitch / sizeof(Rgb);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Sample column = columns_[x];
      out[x] = mix(line[column.first], line[column.first + 1], column.share_of_next);
    }
  }
}

void View::show(const Frame& frame) {
  const SDL_Rect changed = changed_area(shown_, frame);
  if (SDL_RectEmpty(&changed)) return;
  const bool afresh = shown_.empty();
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // Leaves `shown_` as it was, so the next call tries again.
  if (surface == nullptr || (afresh && !fit_picture(*surface))) return;

  const SDL_Rect area = scaled_area(changed, place_.w, place_.h);
  scale_into_canvas(frame, area);
  SDL_Rect target{place_.x + area.x, place_.y + area.y, area.w, area.h};
  SDL_BlitSurface(canvas_.get(), &area, surface, &target);
  // The first time, the blackened margins must reach the screen as well.
  if (afresh) target = {0, 0, surface->w, surface->h};
  SDL_UpdateWindowSurfaceRects(window_.get(), &target, 1);
  shown_ = frame;
}

// A point in the margins can give coordinates outside the picture; they are not clamped here.
SDL_Point View::pixel_at(int x, int y) const {
  // By the middle of the window pixel, which is the picture pixel that it mostly shows.
  return {(2 * (x - place_.x) + 1) * SCREEN_WIDTH / (2 * place_.w),
          (2 * (y - place_.y) + 1) * SCREEN_HEIGHT / (2 * place_.h)};
}

void View::show_cross_hair(bool wanted) {
  SDL_Cursor* cursor = wanted && cross_hair_ ? cross_hair_.get() : SDL_GetDefaultCursor();
  // Called for every frame, so the cursor is set only when it changes.
  if (cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

void View::ring_bell() {
  SDL_FlashWindow(window_.get(), SDL_FLASH_BRIEFLY);
  // Only a terminal gets the bell character; a redirected error stream stays free of it.
  if (isatty(STDERR_FILENO) != 0) std::fputc(BELL, stderr);
}

}  // namespace orvalto::window
