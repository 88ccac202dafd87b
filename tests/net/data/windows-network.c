/* A network written by FANN on Windows, as a user's own Windows program
 * writes it: FANN saves in text mode there, so its lines end in CRLF.
 * scripts/windows-test.sh --make-network builds this with the mingw-w64 FANN
 * and runs it under wine once to make windows-crlf.net and
 * windows-crlf.outputs; it calls FANN itself because it stands for such a
 * program, not for Zorvik.
 *
 * The network, 2-4-1, starts from weights in -1.5..1.5 and trains a while on
 * exclusive or, so its weights are far from round; it is saved, read back by FANN
 * and run on a few inputs. Each line of the outputs file holds the inputs and
 * the output FANN on Windows gives as float bit patterns in hex, then the
 * same in decimal for the reader. */
#include <stdio.h>
#include <string.h>

#include <floatfann.h>

static unsigned bits(float value)
{
    unsigned word;
    memcpy(&word, &value, sizeof word);
    return word;
}

int main(int argc, char** argv)
{
    static fann_type in[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0.25f, 0.75f}, {0.5f, 0.125f}};
    static fann_type want[4][1] = {{0}, {1}, {1}, {0}};
    struct fann* ann;
    FILE* out;
    int epoch, i;

    if (argc != 3) {
        fprintf(stderr, "usage: windows-network NETWORK OUTPUTS\n");
        return 2;
    }
    ann = fann_create_standard(3, 2, 4, 1);
    fann_set_activation_function_hidden(ann, FANN_SIGMOID_SYMMETRIC);
    fann_set_activation_function_output(ann, FANN_SIGMOID);
    fann_randomize_weights(ann, -1.5f, 1.5f);
    for (epoch = 0; epoch < 300; ++epoch)
        for (i = 0; i < 4; ++i) fann_train(ann, in[i], want[i]);
    if (fann_save(ann, argv[1]) != 0) return 1;
    fann_destroy(ann);

    ann = fann_create_from_file(argv[1]);
    out = fopen(argv[2], "wb");
    if (ann == NULL || out == NULL) return 1;
    for (i = 0; i < 6; ++i) {
        const fann_type result = fann_run(ann, in[i])[0];
        fprintf(out, "%08x %08x %08x  %g %g %.9g\n", bits(in[i][0]), bits(in[i][1]), bits(result), in[i][0], in[i][1],
                result);
    }
    fann_destroy(ann);
    return fclose(out) == 0 ? 0 : 1;
}
