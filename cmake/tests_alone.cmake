# Read by ctest once every test program has listed its tests. These measure how promptly the server
# answers while a crowd keeps every core it has busy: run beside the other tests, they would
# measure the machine instead, so ctest runs each with nothing else.
set_tests_properties(
  HostileWeb.IdleTlsConnectionsStayWithinTheBudget
  HostileWeb.APlayersReplaysAreStoredWhileUnfinishedUploadsHoldTheBudget
  HostileWeb.WhatIsHeldForClientsStaysWithinTheBudget
  HostileWeb.APlayerAmidAMixedCrowdIsAnsweredAsIfItWereNotThere
  HostileSockets.AFloodOfDatagramsLeavesAMatchItsLine
  Crowds/HostileRoomCrowds.EveryRoomIsMadeAndAnotherBeside/FromTwoThousandAddresses
  Sizes/OnePlaceCrowds.IdleWebConnectionsGiveWayToCalls/FullTables
  Sizes/OnePlaceCrowds.IdleWebConnectionsGiveWayToCalls/TablesOf512
  Sizes/OnePlaceCrowds.RealtimeConnectionsThatNeverLogInGiveWayToLogins/FullTables
  Sizes/OnePlaceCrowds.RealtimeConnectionsThatNeverLogInGiveWayToLogins/TablesOf512
  PROPERTIES RUN_SERIAL TRUE)
