<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ResourceStrings</name>
    <message>
        <source>NVIO.DLL - Port %s is not available.</source>
        <translation>Порт %s занят или отсутствует.</translation>
    </message>
</context>
<context>
    <name>TfTolvaDuzere</name>
    <message>
        <source>&amp;Искать программатор</source>
        <translation>&amp;Find programmer</translation>
    </message>
</context>
</TS>
