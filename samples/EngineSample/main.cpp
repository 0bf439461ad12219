// engine_sample: the engine sample on its own, run in the run folder beside media/ and fsdata/.

#include "SampleApp.h"

int main()
{
    SampleApp sample;
    return sample.Run("Corvane engine sample", 1024, 768, true);
}
