// Where the generator's decisions come from: a seeded PRNG for the ctest run,
// the fuzzer's input bytes for libFuzzer. The same generator serves both.
#ifndef ZY_TESTS_LIB_MODEL_CHOICE_SOURCE_H
#define ZY_TESTS_LIB_MODEL_CHOICE_SOURCE_H

#include <cstddef>
#include <cstdint>

namespace zymodel {

class ChoiceSource {
 public:
  virtual ~ChoiceSource() = default;
  // A number in [0, n), n > 0.
  virtual std::uint64_t below(std::uint64_t n) = 0;
  // False once a finite source is used up: the case then winds down.
  virtual bool more() const = 0;

  bool percent(unsigned p) { return below(100) < p; }
  // A number in [lo, hi].
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1));
  }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }
};

// Never runs out; the same seed gives the same decisions on every build.
class SeededChoices : public ChoiceSource {
 public:
  explicit SeededChoices(std::uint64_t seed) : state_(seed) {}
  std::uint64_t below(std::uint64_t n) override;
  bool more() const override { return true; }

 private:
  std::uint64_t state_;
};

// Reads decisions from bytes; once they are used up every answer is 0.
class ByteChoices : public ChoiceSource {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t below(std::uint64_t n) override;
  bool more() const override { return pos_ < size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace zymodel

#endif
