# The Debian package, made by CPack from the install rules (scripts/package
# builds it): tarnwick_<version>_amd64.deb, its Depends computed by
# dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "The Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "Tarnwick maintainers <maintainers@users.noreply.c-seed-4773bbdb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "radiosonde flight logs to GPX tracks and flight summaries")
# The long description; CPack puts the summary above it and formats it for the
# control file (an empty line parts paragraphs).
set(CPACK_PACKAGE_DESCRIPTION "Tarnwick turns the flight record of a radiosonde (a weather balloon's
instrument package) tracked with a ground receiver into a GPS track. It reads
the CSV logs of radiosonde_auto_rx and rdzTTGOsonde receivers and JSON
telemetry downloads, writes GPX tracks, and summarises a flight from JSON
telemetry: first detection, maximum altitude, lowest temperature and the
distances to the receiving stations.

The package holds the window, tarnwick, and the command-line converter,
tarnwick-convert, which converts many files at once with the window's rules.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Control files with the permissions dpkg and lintian expect (0644).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
