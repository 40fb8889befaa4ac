// Counts the segments of an X12 file (terminator "~", separator "*") with the npm package
// edi-parser, a stream tokenizer: the fastest peer found, run only to time it against `count`.
// NODE_PATH names the node_modules folder it was installed into.
const edi = require('edi-parser');
edi()
  .fromPath(process.argv[2], {
    dataElementSeparator: '*',
    componentDataElementSeparator: ':',
    segmentTerminator: '~',
    releaseCharacter: '\u0001',
  })
  .on('end', (count) => console.log(`${count} segments`))
  .on('error', (error) => {
    console.error(error.message);
    process.exit(1);
  });
