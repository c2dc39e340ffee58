// The decoding threads survive what a decode throws, and a decoder that
// cannot start any thread still gives every picture back, so that no frame
// waits for a decode that never comes.
#include "desktop/render/picture_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

using render::DecodedPicture;
using render::PictureDecoder;

// A decode that makes a small surface, or throws for the names it is told.
DecodedPicture FakeDecode(const std::string& name, const std::string&) {
  if (name == "huge") throw std::bad_alloc();
  if (name == "odd") throw std::runtime_error("inflate went wrong");
  return {render::SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2)), {}};
}

// Everything queued so far, once the threads have done it.
std::map<std::string, DecodedPicture> TakeAllWhenDone(PictureDecoder& decoder) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (decoder.busy() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  return decoder.TakeDone();
}

TEST(PictureDecoderTest, ADecodeThatThrowsIsAProblemAndTheThreadGoesOn) {
  PictureDecoder decoder(1, FakeDecode);
  decoder.Queue("huge", "/pictures/huge.png");
  decoder.Queue("odd", "/pictures/odd.png");
  decoder.Queue("fine", "/pictures/fine.png");
  auto done = TakeAllWhenDone(decoder);
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done["huge"].surface, nullptr);
  EXPECT_EQ(done["huge"].problem, "huge: cannot be read (out of memory) (/pictures/huge.png)");
  EXPECT_EQ(done["odd"].problem, "odd: cannot be read (inflate went wrong) (/pictures/odd.png)");
  EXPECT_NE(done["fine"].surface, nullptr);
  EXPECT_TRUE(done["fine"].problem.empty());
}

TEST(PictureDecoderTest, WithoutAnyThreadEachPictureIsDecodedWhenQueued) {
  std::atomic<int> wakes = 0;
  PictureDecoder decoder(4, FakeDecode, [](std::function<void()>) -> std::thread {
    throw std::system_error(EAGAIN, std::generic_category());
  });
  decoder.SetOnDone([&] { ++wakes; });
  decoder.Queue("fine", "/pictures/fine.png");
  EXPECT_FALSE(decoder.busy());
  EXPECT_EQ(wakes, 1);
  const auto taken = decoder.Take("fine");
  ASSERT_TRUE(taken.has_value());
  EXPECT_NE(taken->surface, nullptr);
}

}  // namespace
