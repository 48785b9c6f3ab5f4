# Read by CTest after the tests of the game test programs are discovered: whole games are both
# integration tests and game tests.
set_tests_properties(${server_game_test_TESTS} ${client_game_test_TESTS}
  PROPERTIES LABELS "integration;game")
set_tests_properties(
  SeatTakenBackInAWholeGame.ThenTheGameIsPlayedToItsEndAndTheSeatCanReturnAfterIt
  PROPERTIES LABELS "integration;game")
set_tests_properties(
  NightTable.NoStackRefusesADrawCardOnAnOpenPenalty
  NightTable.AfterEachGameTheStandingsAndAMatchOfThreeIsWonAtOnce
  NightTable.FourComputerPlayersPlayAWholeGameUnderNoStackAndOneDraw
  PROPERTIES LABELS "integration;game")
