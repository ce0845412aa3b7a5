// The saved league ("ListUserLeague", JSON): any text reads without a crash or an exception,
// and what it reads writes back as plain ASCII that reads to the same league.

#include "core/encodings/league_list_codec.h"
#include "fuzz_check.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  std::string fault;
  ListUserData league = ParseLeagueList(fuzz::TextOf(data, size), &fault);
  std::string saved = FormatLeagueList(league);
  for (char c : saved)
    fuzz::Require(static_cast<unsigned char>(c) < 0x80, "the saved league is ASCII", saved);
  std::string again;
  ListUserData reread = ParseLeagueList(saved, &again);
  // A name with invalid UTF-8 is saved with replacement characters: compare once settled.
  if (reread != league) {
    fuzz::Require(ParseLeagueList(FormatLeagueList(reread)) == reread,
                  "a formatted league reads back unchanged", saved);
    for (size_t i = 0; i < league.lstUserData.size(); ++i) {
      UserData a = league.lstUserData[i], b = reread.lstUserData.at(i);
      a.name = b.name = "";
      fuzz::Require(a == b, "only names with invalid UTF-8 change", saved);
    }
  }
  fuzz::Require(again.empty(), "a formatted league has nothing to drop", again);
  return 0;
}
