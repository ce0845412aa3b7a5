/*
 * Checks that Dispatcher delivers events synchronously, in the order of registration, and that
 * listeners may edit the list while a send is running. A last test covers the ranges and
 * repeatable sequences of Random.
 */
#include <gtest/gtest.h>

#include "platform/engine/dispatcher.h"
#include "platform/engine/random.h"

namespace pq {
namespace {

// An event without listeners, such as "Nobody", is simply ignored.
TEST(Dispatcher, DeliversDataToEveryListenerBeforeSendReturns) {
  Dispatcher d;
  std::vector<std::string> got;
  d.AddListener("EventInt", [&](const EventData& e) { got.push_back("a" + std::to_string(e.first)); });
  d.AddListener("EventInt", [&](const EventData& e) { got.push_back("b" + std::to_string(e.first)); });
  d.AddListener("EventPair", [&](const EventData& e) {
    got.push_back(std::to_string(e.first) + "," + std::to_string(e.second));
  });
  d.Send("EventInt", 7);
  d.Send("EventPair", 2, 5);
  d.Send("Nobody");
  EXPECT_EQ(got, (std::vector<std::string>{"a7", "b7", "2,5"}));
}

TEST(Dispatcher, EditsDuringASendAreSafe) {
  Dispatcher d;
  std::vector<std::string> got;
  // Declared ahead of its registration, because the first listener captures it by reference and
  // reads the id only when the event is sent.
  ListenerId second = 0;
  d.AddListener("E", [&] {
    got.push_back("first");
    d.RemoveListener(second);                           // removed before its turn: not called
    d.AddListener("E", [&] { got.push_back("added"); });  // added during the send: not called
  });
  second = d.AddListener("E", [&] { got.push_back("second"); });
  ListenerId self = 0;
  self = d.AddListener("E", [&] {
    got.push_back("self");
    d.RemoveListener(self);  // removing itself while running
  });
  d.Send("E");
  EXPECT_EQ(got, (std::vector<std::string>{"first", "self"}));
  got.clear();
  // The first listener now removes an id that is already gone, which has no effect, and adds
  // another listener that again has to wait for a later send.
  d.Send("E");
  EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
}

TEST(Dispatcher, RemoveAllDuringSendStopsDelivery) {
  Dispatcher d;
  int calls = 0;
  d.AddListener("E", [&] {
    ++calls;
    d.RemoveAllListeners();
  });
  d.AddListener("E", [&] { ++calls; });
  d.Send("E");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(d.ListenerCount("E"), 0u);
}

// Integer ranges exclude the upper bound, so 2 is the largest value; float ranges may include it.
TEST(Random, RangesAndSeeding) {
  Random a, b;
  a.Seed(42);
  b.Seed(42);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    float f = a.Range(0.0f, 1.0f);
    // The result is unused, but the draw keeps b in step with a.
    b.Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    sawMin |= v == 0;
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace pq
