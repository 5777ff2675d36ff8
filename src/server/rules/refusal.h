#pragma once

#include <stdexcept>
#include <string>

namespace soccer::server {

// Why a call is refused. Each number is the key of the text that the game shows.
enum class Code {
  kBadRequest = 10001,
  kAccountTaken = 10098,
  kWrongLogin = 10099,
  kNoSuchPlayer = 10004,
  kNotAllowed = 10005,
  kAlreadyDone = 10006,
  kNotEarned = 10007,
  kServerFailure = 10008,
  kBadName = 10009,
  kBadCredentials = 10010,
  kSessionExpired = 10011,
  kTooLittleGold = 10017,
  kTooLittleSilver = 10018,
  kSquadFull = 10020,  // with the price of one more place
  kTooFewItems = 10028,
  kNameTaken = 10029,
  kTooSoon = 10030,
  kSquadTooSmall = 10031,
  kNoSuchUser = 10032,
  kNoSuchReplay = 10036,
  kNotFound = 10034,
  kLimitReached = 10035,
  kNoSuchClub = 10040,
  kClubFull = 10041,
  kNotInClub = 10042,
  kOwnerOnly = 10043,
  kBadAskingPrice = 10060,  // with the range
  kRelistTooSoon = 10061,   // with the seconds left
  kAlreadyInClub = 10076,   // with its name
  kOwnPlayer = 10077,
  kAlreadySold = 10078,
  kTeamExists = 10088,
  kTeamTooWeak = 20003,  // with the rating needed
};

// Thrown by a rule, which undoes its whole call. `what()` is the text's argument.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(Code why, const std::string& argument = "")
      : std::runtime_error(argument), code(why) {}

  Code code;
};

inline void Require(bool condition, Code otherwise, const std::string& argument = "") {
  if (!condition) throw Refusal(otherwise, argument);
}

}  // namespace soccer::server
