// A user in one of the chapters that have the result menu.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {

class ResultMenuJourney : public testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  explicit ResultMenuJourney(std::string_view chapter) { user.enter(chapter); }

  void choose(std::string_view item, const Texts& answers = {}) {
    user.run(concat("choose ", item));
    user.answer(answers);
  }
  void expect(const Texts& texts) {
    for (const std::string& text : texts) user.run("expect " + text);
  }
  // Then one key leads on.
  void read(const Texts& texts) {
    expect(texts);
    user.run("key Space");
  }

  void load(std::string_view item, const std::string& name, std::string_view bytes) {
    user.write_file(name, bytes);
    choose(item);
    user.pick_file(name);
  }
  std::string saved_as(const std::string& name) {
    choose("Save problem");
    user.save_as(name.substr(0, name.find('.')));
    return user.read_file(name);
  }
  // Saved in place of the file that is there.
  std::string saved_over(const std::string& name) {
    choose("Save problem");
    user.pick_file(name);
    user.run("expect already exists. Overwrite (y/n)?\ntype y");
    return user.read_file(name);
  }
  // All that the printer has received so far.
  std::string printed_by(std::string_view item) {
    user.attach_printer();
    choose(item);
    user.run("type n");
    return user.printed();
  }

  Journey user;
};

}  // namespace orvalto
