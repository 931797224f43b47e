/*
 * Checks that fluidSynth() loads the synth's functions once and that they can make, set and delete
 * a settings object, and that FluidSynthLibrary::load gives nothing for a library file that is
 * absent or that loads but lacks those functions.
 */
#include "FluidSynthLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(FluidSynthLibrary, TheProgramsOwnLoadsWithEveryFunctionAndWorks) {
    const FluidSynthLibrary* fluid = fluidSynth();
    ASSERT_NE(fluid, nullptr);
    // A second call must hand back the same table rather than load the library again.
    EXPECT_EQ(fluidSynth(), fluid) << "loaded once";
    fluid_settings_t* settings = fluid->new_fluid_settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(fluid->fluid_settings_setnum(settings, "synth.gain", 0.5), FLUID_OK);
    fluid->delete_fluid_settings(settings);
}

struct Unusable {
    const char* name;
    const char* file;
};

class UnusableLibrary : public testing::TestWithParam<Unusable> {};

// Either leaves the program silent rather than calling through a null function.
TEST_P(UnusableLibrary, IsNotLoaded) {
    EXPECT_FALSE(FluidSynthLibrary::load(GetParam().file).has_value());
}

// libm.so.6 is present on glibc systems but exports none of the synth's symbols.
INSTANTIATE_TEST_SUITE_P(Cases, UnusableLibrary,
                         testing::Values(Unusable{"Missing", "libcantivel-no-such-synth.so.3"},
                                         Unusable{"WithoutTheFunctions", "libm.so.6"}),
                         [](const testing::TestParamInfo<Unusable>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
