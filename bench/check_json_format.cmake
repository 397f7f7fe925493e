# cmake -DBENCH=<editor_bench> -P check_json_format.cmake
# The benchmark binary honours Google Benchmark's own flags: with --benchmark_format=json its
# standard output is one JSON document holding the row that was asked for, and nothing else.
execute_process(
  COMMAND ${BENCH} --benchmark_filter=^PresentCharacters/1MiB/fill/90$ --benchmark_format=json
          --benchmark_min_time=0.01
  OUTPUT_VARIABLE out
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "editor_bench exited with ${status}")
endif()
string(JSON name ERROR_VARIABLE problem GET "${out}" benchmarks 0 name)
if(problem)
  message(FATAL_ERROR "standard output is not JSON (${problem}):\n${out}")
endif()
if(NOT name STREQUAL "PresentCharacters/1MiB/fill/90")
  message(FATAL_ERROR "expected the row PresentCharacters/1MiB/fill/90, got ${name}")
endif()
string(STRIP "${out}" stripped)
string(LENGTH "${stripped}" length)
math(EXPR last "${length} - 1")
string(SUBSTRING "${stripped}" ${last} 1 closing)
if(NOT closing STREQUAL "}")
  message(FATAL_ERROR "text after the JSON document:\n${out}")
endif()
