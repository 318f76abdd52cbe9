# Fails when an object built for a higher instruction set defines a global function outside its level's
# namespace. The linker could keep that copy for every caller, and an older processor would fault on it.
#
#   cmake -DNM=<nm> -DLEVEL=<namespace> -DOBJECTS=<list> -P check_level_symbols.cmake

# In the C locale, as every tool whose output is read, whatever the language of the caller.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${NM} --defined-only --extern-only --demangle ${OBJECTS}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "[][;]" " " symbols "${symbols}")
string(REGEX MATCHALL " [TW] [^\n]+" functions "${symbols}")
if(NOT functions)
  message(FATAL_ERROR "no functions found in the objects of ${LEVEL}")
endif()

list(FILTER functions EXCLUDE REGEX "px::${LEVEL}::")
if(functions)
  list(REMOVE_DUPLICATES functions)
  list(JOIN functions "\n " leaked)
  message(FATAL_ERROR "compiled for ${LEVEL} but shared with every level:\n ${leaked}")
endif()
