// Property: for any argument vector, quote_spawn_args followed by _spawnv
// gives the child exactly the original vector. Under Wine the child's own
// runtime does the split, so the quoting is checked against the real
// parser; natively against the stand-in's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "unit_support.h"
#include "quoting.h"

using zytest::visible;

namespace {

// argv[0] is split by the program-name rule, which knows no backslash
// escapes; the launcher's slot 0 is always a path ending in .exe, so only
// such forms are tried there. (An empty slot 0, which the launcher never
// produces, has its own fixed case in runtime_test.cpp.)
const char* const kProgramNames[] = {
    "argv_hex_echo.exe",
    "C:/build dir/tests/.libs/argv_hex_echo.exe",
    "C:\\build\\tests\\.libs\\argv_hex_echo.exe",
    "C:\\build dir\\tests\\argv_hex_echo.exe",
};

class ArgumentMaker {
 public:
  explicit ArgumentMaker(unsigned long long seed) : rng_(seed) {}

  std::string argument() {
    if (pick(8) == 0) return std::string();
    std::string arg;
    size_t pieces = 1 + pick(10);
    for (size_t i = 0; i < pieces; ++i) add_piece(arg);
    if (pick(4) == 0) arg.append(1 + pick(4), '\\');  // backslashes at the very end
    return arg;
  }

  std::vector<std::string> vector() {
    std::vector<std::string> args;
    args.push_back(kProgramNames[pick(std::size(kProgramNames))]);
    size_t count = pick(8);
    for (size_t i = 0; i < count; ++i) args.push_back(argument());
    return args;
  }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  void add_piece(std::string& arg) {
    switch (pick(8)) {
      case 0: arg += ' '; break;
      case 1: arg += '\t'; break;
      case 2: arg += static_cast<char>(1 + pick(31)); break;  // control bytes 1-31
      case 3: arg += '"'; break;
      case 4: arg.append(1 + pick(5), '\\'); arg += '"'; break;  // backslashes before a quote
      case 5: arg.append(1 + pick(5), '\\'); break;
      default: arg += static_cast<char>(32 + pick(96)); break;  // printable ASCII and 127
    }
  }

  std::mt19937_64 rng_;
};

std::string describe(const std::vector<std::string>& args) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i)
    text += "  [" + std::to_string(i) + "] \"" + visible(args[i]) + "\"\n";
  return text;
}

TEST(QuoteRoundTrip, ChildReceivesTheOriginalVector) {
  const zytest::RoundTripOptions& options = zytest::roundtrip_options();
  unsigned long long seed =
      options.seed_given
          ? options.seed
          : static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
                std::random_device{}();
  printf("quote round trip: seed %llu (repeat with --roundtrip-seed=%llu)\n", seed, seed);
  ArgumentMaker maker(seed);

  int tried = 0;
  while (tried < options.vectors) {
    ++tried;
    std::vector<std::string> original = maker.vector();
    std::vector<char*> slots;
    for (std::string& arg : original) slots.push_back(&arg[0]);
    slots.push_back(nullptr);

    char** quoted = quote_spawn_args(slots.data());
    std::vector<const char*> spawn_args;
    std::vector<std::string> quoted_texts;
    for (char** slot = quoted; *slot != nullptr; ++slot) {
      spawn_args.push_back(*slot);
      quoted_texts.push_back(*slot);
    }
    std::vector<std::string> received = zytest::spawn_echo(spawn_args);
    for (size_t i = 0; quoted[i] != nullptr; ++i) {
      if (quoted[i] != slots[i]) free(quoted[i]);
    }
    free(quoted);

    if (received != original) {
      ADD_FAILURE() << "vector " << tried << " of seed " << seed << " came back changed\n"
                    << "sent:\n" << describe(original) << "quoted as:\n" << describe(quoted_texts)
                    << "received:\n" << describe(received);
      break;
    }
  }
  printf("quote round trip: %d argument vectors tried\n", tried);
}

}  // namespace
