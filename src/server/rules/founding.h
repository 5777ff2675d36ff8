#pragma once

#include "server/store/world.h"

// What a new database and a new user start with.
namespace soccer::server {

// Brings the schema up to date and, the first time, adds the bots, the market and the first clubs.
void PrepareWorld(World& world);
User& FoundUser(World& world);

// These two belong to the market's and the clubs' rules.
void StockMarket(World& world);
void FoundBotClubs(World& world);
// Bots buy those of the user's listed players who have waited long enough.
void SellToBots(World& world, User& seller);

}  // namespace soccer::server
