# Resource bundles. A picture bundle named NAME compiles, into one resource object registered as
# NAME:
#   - the NAME_images.qrc that the picture generator writes into the build tree, and
#   - NAME/NAME.qrc from the source tree, when it exists (hand-written files such as pages).
# Bundles are compressed with zlib: Debian's rcc defaults to zstd, which qUncompress cannot read.
set(MELODARA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(MELODARA_BUNDLES res_app res_ui)
set(MELODARA_BUNDLE_SOURCES)

set(generated_qrcs)
foreach(bundle IN LISTS MELODARA_BUNDLES)
  list(APPEND generated_qrcs ${MELODARA_GENERATED_DIR}/${bundle}_images.qrc)
endforeach()

# The generator draws every picture and writes one qrc per bundle that lists them.
add_custom_command(
  OUTPUT ${generated_qrcs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:imagegen> ${MELODARA_GENERATED_DIR}
  DEPENDS imagegen
  COMMENT "Drawing the pictures"
  VERBATIM)

# melodara_compile_bundle(NAME INPUTS qrc... [DEPENDS file...]): DEPENDS names the files that
# the lists take in, so that a change to one of them compiles the bundle again.
function(melodara_compile_bundle bundle)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INPUTS;DEPENDS")
  set(output ${CMAKE_BINARY_DIR}/qrc_${bundle}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Qt5::rcc --name ${bundle} --compress-algo zlib -o ${output} ${arg_INPUTS}
    DEPENDS ${arg_INPUTS} ${arg_DEPENDS}
    COMMENT "Compiling resource bundle ${bundle}"
    VERBATIM)
  set_source_files_properties(${output} PROPERTIES SKIP_AUTOMOC ON GENERATED ON)
  set(MELODARA_BUNDLE_SOURCES ${MELODARA_BUNDLE_SOURCES} ${output} PARENT_SCOPE)
endfunction()

foreach(bundle IN LISTS MELODARA_BUNDLES)
  set(inputs ${MELODARA_GENERATED_DIR}/${bundle}_images.qrc)
  set(static_files)
  set(static_qrc ${CMAKE_SOURCE_DIR}/${bundle}/${bundle}.qrc)
  if(EXISTS ${static_qrc})
    list(APPEND inputs ${static_qrc})
    file(GLOB_RECURSE static_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${bundle}/*)
  endif()
  melodara_compile_bundle(${bundle} INPUTS ${inputs} DEPENDS ${static_files})
endforeach()

# res_library holds the empty media library, built from res_library/medialibrary.sql by the
# template generator. The program unpacks it itself with qUncompress, so it must be zlib.
set(library_schema ${CMAKE_SOURCE_DIR}/res_library/medialibrary.sql)
set(library_qrc ${MELODARA_GENERATED_DIR}/res_library.qrc)
add_custom_command(
  OUTPUT ${library_qrc} ${MELODARA_GENERATED_DIR}/res_library/db/medialibrary.sqlite
  COMMAND $<TARGET_FILE:dbtemplate> ${library_schema} ${MELODARA_GENERATED_DIR}
  DEPENDS dbtemplate ${library_schema}
  COMMENT "Building the empty media library"
  VERBATIM)
melodara_compile_bundle(res_library INPUTS ${library_qrc})
