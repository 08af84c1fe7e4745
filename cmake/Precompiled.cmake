# Precompiled headers: the standard and Qt headers nearly every file reads are parsed once per kind of target
# and the result reused by every target of that kind (CMake REUSE_FROM), so a fresh build pays for them
# twice instead of once per file. Every target compiles with -fPIC (Qt asks it), so one carrier serves
# libraries and executables alike:
#   dovra_pch_core      static libraries that use only Qt Core
#   dovra_pch_widgets   the rest: Qt Gui/Widgets used directly or through a library linked
#   dovra_pch_tests     test programs: the same unoptimised, with Google Test and the controls tests drive
# Only outside headers go in: a change to one of our own headers rebuilds only the files that include it. The
# one exception is the tests' printers of Qt values (tests/support), which every test file must read first.
option(DOVRA_PCH "Precompile the standard and Qt headers" ON)
# Test programs' own files are compiled unoptimised: what they test lives in the libraries, compiled as the
# build type says, and optimising the test files' fixtures and assertions costs about a third of their
# compile time for nothing.
set(DOVRA_TEST_OPTIMISATION -O0)

set(DOVRA_PCH_STD <algorithm> <functional> <map> <memory> <optional> <set> <string> <unordered_map> <utility>
    <variant> <vector>)
set(DOVRA_PCH_CORE <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
    <QtCore/QHash> <QtCore/QList> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>)
set(DOVRA_PCH_WIDGETS <QtGui/QFont> <QtGui/QFontMetrics> <QtGui/QPainter> <QtGui/QStandardItemModel>
    <QtWidgets/QAbstractItemView> <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QWidget>)
# Test programs also read the test frameworks, the controls their tests drive and how a failed assertion
# shows Qt's values.
set(DOVRA_TEST_PRINTERS ${PROJECT_SOURCE_DIR}/tests/support/include/support/qt_printers.h)
set(DOVRA_PCH_TESTS <gtest/gtest.h> <QtWidgets/QApplication> <QtWidgets/QCheckBox>
    <QtWidgets/QDateEdit> <QtWidgets/QMenu> <QtWidgets/QPlainTextEdit> <QtCore/QTemporaryDir>
    ${DOVRA_TEST_PRINTERS})

# A carrier reads the Qt headers without Qt's QT_<module>_LIB definitions: GCC refuses a precompiled header
# made with a definition the file using it lacks, and each library defines those of the modules it links.
function(dovra_pch_carrier target headers)
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
    foreach(module Platform Core Gui Widgets)
        target_include_directories(${target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

if(DOVRA_PCH)
    dovra_pch_carrier(dovra_pch_core "${DOVRA_PCH_STD};${DOVRA_PCH_CORE}")
    dovra_pch_carrier(dovra_pch_widgets "${DOVRA_PCH_STD};${DOVRA_PCH_CORE};${DOVRA_PCH_WIDGETS}")
    # Test programs compile unoptimised (dovra_add_test_executable), and GCC takes a precompiled header
    # only from a compile at the same optimisation level. Google Test's headers read the definition its
    # package gives every program that uses it. (Qt Test's do not fit: they read the test's own folder.)
    dovra_pch_carrier(dovra_pch_tests
        "${DOVRA_PCH_STD};${DOVRA_PCH_CORE};${DOVRA_PCH_WIDGETS};${DOVRA_PCH_TESTS}")
    target_compile_options(dovra_pch_tests PRIVATE ${DOVRA_TEST_OPTIMISATION}
        $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
    target_include_directories(dovra_pch_tests SYSTEM PRIVATE
        $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
endif()

# Whether target (or a library it links, followed down) links Qt Gui or Widgets.
function(dovra_uses_qt_gui target result)
    set(found FALSE)
    set(pending ${target})
    set(seen)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "^Qt6::(Gui|Widgets|PrintSupport|Multimedia)$")
            set(found TRUE)
            break()
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link ${links})
            if(NOT link MATCHES "[$<>]")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Called once the directory that made the static library target is read, so its links are known.
function(dovra_reuse_library_pch target)
    dovra_uses_qt_gui(${target} gui)
    if(gui)
        target_precompile_headers(${target} REUSE_FROM dovra_pch_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM dovra_pch_core)
    endif()
endfunction()

# A static library made by dovra_add_library gets the precompiled header of its kind.
function(dovra_use_library_pch target)
    if(DOVRA_PCH)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL dovra_reuse_library_pch [[${target}]])")
    endif()
endfunction()

# A test program gets the precompiled header of Gui/Widgets libraries, made at its optimisation level.
function(dovra_use_program_pch target)
    if(DOVRA_PCH)
        target_precompile_headers(${target} REUSE_FROM dovra_pch_tests)
    endif()
endfunction()

# Every other program made in dir or a folder below it (test workers, benchmarks, fuzz targets, the program
# itself) gets the precompiled header of its kind too, unless it turns them off (a test tool written in C).
function(dovra_use_program_pch_below dir)
    if(NOT DOVRA_PCH)
        return()
    endif()
    dovra_targets_below(${dir} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        if(type STREQUAL "EXECUTABLE" AND NOT reused AND NOT disabled)
            dovra_reuse_library_pch(${target})
        endif()
    endforeach()
endfunction()
