<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>tavrin::ScannerView</name>
    <message>
        <source>QR scanner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
