# Read by ctest at the start of a test run, for each test program: one test for each of the program's
# test suites, running the suite's tests in one process (starting a program costs more than most tests).
# A test is named after the program's folder and its suite, such as customers.RegistroClientes.
function(dovra_add_suites executable folder working_directory properties)
    if(NOT EXISTS "${executable}")
        add_test(${folder}_NOT_BUILT ${folder}_NOT_BUILT)
        return()
    endif()
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND "${executable}" --gtest_list_tests WORKING_DIRECTORY "${working_directory}"
        OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
    if(NOT result EQUAL 0)
        # The whole program as one test, whose output shows what kept it from listing its tests.
        message(WARNING "${executable} did not list its tests (${result}): ${errors}")
        add_test(${folder} "${executable}")
        set_tests_properties(${folder} PROPERTIES WORKING_DIRECTORY "${working_directory}" ${properties})
        return()
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # A suite's line starts in the first column and ends its name with a dot; typed suites add a comment.
        if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
            set(suite ${CMAKE_MATCH_1})
            add_test(${folder}.${suite} "${executable}" "--gtest_filter=${suite}.*")
            set_tests_properties(${folder}.${suite} PROPERTIES WORKING_DIRECTORY "${working_directory}"
                ${properties})
        endif()
    endforeach()
endfunction()
