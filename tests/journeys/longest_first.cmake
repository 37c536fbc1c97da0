# Read by ctest after the journeys are listed. A build that has not run its tests yet knows nothing of their times and
# starts them in the order they were written, so a long journey listed late would run on alone at the end: the
# longest, by name, get about their seconds under the sanitizers as their cost, and every journey a little more than
# any unit test. Once ctest has timed a test, its own figure replaces this one.
set(longest
    "SoakDamageTest" 200
    "PlaythroughJourneyTest" 150
    "SoakJourneyTest[.]ManyLevels" 150
    "SoakMonkeyTest" 70
    "SoakJourneyTest[.]OpeningEveryTab" 70
    "CloudSaveJourneyTest[.]ADeviceThatPlayedOffline" 60
    "SoakJourneyTest[.]AGameKilledAtRandomMoments" 45
    "HostileBackendJourneyTest" 30
    "KilledPurchaseJourneyTest" 25)
foreach(test IN LISTS journey_tests_TESTS)
  set(cost 10)
  set(pairs ${longest})
  while(pairs)
    list(POP_FRONT pairs pattern seconds)
    if(test MATCHES "${pattern}")
      set(cost ${seconds})
      break()
    endif()
  endwhile()
  set_tests_properties("${test}" PROPERTIES COST ${cost})
endforeach()
