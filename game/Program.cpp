// The program's entry. Until the game's own screens exist, it shows the engine sample: generated sprites,
// a framed window, baked text and sounds, read from media/ beside it.

#include "SampleApp.h"

int main(int argc, char** argv)
{
    SampleApp sample;
    return sample.Run("Brambleton", 1024, 768, true);
}
