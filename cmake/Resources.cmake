# Resource bundles. A bundle named NAME compiles, into one resource object registered as NAME:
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

foreach(bundle IN LISTS MELODARA_BUNDLES)
  set(inputs ${MELODARA_GENERATED_DIR}/${bundle}_images.qrc)
  set(static_qrc ${CMAKE_SOURCE_DIR}/${bundle}/${bundle}.qrc)
  if(EXISTS ${static_qrc})
    list(APPEND inputs ${static_qrc})
  endif()
  set(output ${CMAKE_BINARY_DIR}/qrc_${bundle}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Qt5::rcc --name ${bundle} --compress-algo zlib -o ${output} ${inputs}
    DEPENDS ${inputs}
    COMMENT "Compiling resource bundle ${bundle}"
    VERBATIM)
  set_source_files_properties(${output} PROPERTIES SKIP_AUTOMOC ON GENERATED ON)
  list(APPEND MELODARA_BUNDLE_SOURCES ${output})
endforeach()
