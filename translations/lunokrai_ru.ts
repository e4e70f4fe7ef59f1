<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru">
<context>
    <name>Events</name>
    <message numerus="yes">
        <source>%n день</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n час</source>
        <translation>
            <numerusform>%n час</numerusform>
            <numerusform>%n часа</numerusform>
            <numerusform>%n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n минуту</source>
        <translation>
            <numerusform>%n минуту</numerusform>
            <numerusform>%n минуты</numerusform>
            <numerusform>%n минут</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lunokrai::CalendarExportDialog</name>
    <message numerus="yes">
        <source>часов</source>
        <comment>reminder unit</comment>
        <translation>
            <numerusform>час</numerusform>
            <numerusform>часа</numerusform>
            <numerusform>часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>дней</source>
        <comment>reminder unit</comment>
        <translation>
            <numerusform>день</numerusform>
            <numerusform>дня</numerusform>
            <numerusform>дней</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lunokrai::TForm1</name>
    <message numerus="yes">
        <source>

%n год рассчитан только для календаря: файлы лет не записаны и не изменены.</source>
        <translation>
            <numerusform>

%n год рассчитан только для календаря: файлы лет не записаны и не изменены.</numerusform>
            <numerusform>

%n года рассчитаны только для календаря: файлы лет не записаны и не изменены.</numerusform>
            <numerusform>

%n лет рассчитаны только для календаря: файлы лет не записаны и не изменены.</numerusform>
        </translation>
    </message>
</context>
</TS>
