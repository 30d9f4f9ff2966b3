# Runs one fuzz target for a bounded time and prints one line with what it did:
#   cmake -DFUZZER=<program> -DWORK=<scratch corpus> -DSEEDS=<seed corpus>
#         -DSECONDS=<n> -P run_fuzzer.cmake
# libFuzzer writes new inputs into the first corpus folder only: the scratch
# one in the build tree, emptied first, so every run starts from the seeds.
# A crash leaves its input beside the scratch folder (<WORK>-crash-...) and
# the end of the log is printed.
foreach(variable FUZZER WORK SEEDS SECONDS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=...")
  endif()
endforeach()

get_filename_component(target ${FUZZER} NAME)
# Undefined behaviour fails the run, as it does in the sanitizer test builds.
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(log ${WORK}.log)

execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -print_final_stats=1 -rss_limit_mb=2048
          -timeout=10 -artifact_prefix=${WORK}- ${WORK} ${SEEDS}
  RESULT_VARIABLE result
  OUTPUT_FILE ${log}
  ERROR_FILE ${log})

file(READ ${log} output)
set(runs "?")
set(seeds "?")
set(start "cov: ? ft: ?")
set(done "cov: ? ft: ?")
if(output MATCHES "stat::number_of_executed_units: ([0-9]+)")
  set(runs ${CMAKE_MATCH_1})
endif()
if(output MATCHES "#([0-9]+)[ \t]+INITED (cov: [0-9]+ ft: [0-9]+)")
  set(seeds ${CMAKE_MATCH_1})
  set(start ${CMAKE_MATCH_2})
endif()
if(output MATCHES "#[0-9]+[ \t]+DONE +(cov: [0-9]+ ft: [0-9]+)")
  set(done ${CMAKE_MATCH_1})
endif()
set(rate "")
if(runs MATCHES "^[0-9]+$")
  math(EXPR per_second "${runs} / ${SECONDS}")
  set(rate " (${per_second}/s)")
endif()
message("${target}: ${runs} inputs in ${SECONDS} s${rate}; seeds: ${seeds} inputs, ${start}; "
        "done: ${done}")

if(NOT result EQUAL 0)
  string(LENGTH "${output}" length)
  if(length GREATER 12000)
    math(EXPR from "${length} - 12000")
    string(SUBSTRING "${output}" ${from} -1 output)
  endif()
  message("${output}")
  message(FATAL_ERROR "${target} failed (exit ${result}); log: ${log}")
endif()
