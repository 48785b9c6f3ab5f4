# Read by CTest after the tests of server_game_test are discovered: whole games are both
# integration tests and game tests.
set_tests_properties(${server_game_test_TESTS} PROPERTIES LABELS "integration;game")
