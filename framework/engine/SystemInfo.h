// Texts describing the machine, written at the start of every run of the
// HTML log. A piece the system cannot tell stays empty.
#pragma once

#include <string>

namespace OrbinFramework {

std::string GetComputerNameText();
std::string GetOsText();
std::string GetLanguageText();
// "vendor, identifier, ~N Mhz".
std::string GetProcessorText();
// "adapter, D3D Driver: driver, Version: a.b.c.d, MaxSimultaneousTextures: n",
// from the OpenGL context once one was opened (GL_RENDERER, GL_VERSION),
// else from the system's adapter list; empty when no adapter is known.
std::string GetVideoText();
// "physical X mb (available Y mb), virtual Z mb (available W mb)".
std::string GetMemoryText();

}  // namespace OrbinFramework
