<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ResourceStrings</name>
    <message>
        <location filename="../app/translated_resource_strings.cpp" line="+12"/>
        <source>NVIO.DLL - Port %s is not available.</source>
        <translation>NVIO.DLL - Port %s is not available.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can not link %s [%s]</source>
        <translation>Can not link %s [%s]</translation>
    </message>
</context>
<context>
    <name>TfAbout</name>
    <message>
        <location filename="../app/about_box.ui" line="+14"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Программа диагностики программатора Norvalis-Tolva</source>
        <translation>Norvalis-Tolva programmer diagnostics</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Дата cборки:</source>
        <translation>Build date:</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfTestPages</name>
    <message>
        <location filename="../app/test_pages.ui" line="+25"/>
        <location line="+198"/>
        <source>Напряжение Vcc:</source>
        <translation>Vcc voltage:</translation>
    </message>
    <message>
        <location line="-191"/>
        <location line="+198"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="-170"/>
        <location line="+99"/>
        <source>Напряжение обратной связи:</source>
        <translation>Feedback voltage:</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+228"/>
        <source>Напряжение Vpp:</source>
        <translation>Vpp voltage:</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>Состояние ключа XVCC:</source>
        <translation>XVCC switch state:</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+129"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="-116"/>
        <location line="+129"/>
        <source>Включен</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-119"/>
        <source>Напряжение XVCC/ADC1:</source>
        <translation>XVCC/ADC1 voltage:</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Состояние ключа XVPP:</source>
        <translation>XVPP switch state:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Тестируемый сигнал:</source>
        <translation>Signal under test:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Тестируемый сигнал</source>
        <translation>Signal under test</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Сигнал TXD</source>
        <translation>Signal TXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MOSI/RXD</source>
        <translation>Signal MOSI/RXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MISO</source>
        <translation>Signal MISO</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал SCK</source>
        <translation>Signal SCK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал OSC</source>
        <translation>Signal OSC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D0</source>
        <translation>Signal D0</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D1</source>
        <translation>Signal D1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D2/X2</source>
        <translation>Signal D2/X2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D3</source>
        <translation>Signal D3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D4</source>
        <translation>Signal D4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D5</source>
        <translation>Signal D5</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D6</source>
        <translation>Signal D6</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D7</source>
        <translation>Signal D7</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Состояние на выходе:</source>
        <translation>Output state:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Низкий уровень</source>
        <translation>Low level</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Высокий уровень</source>
        <translation>High level</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Импульсы</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Уровень на входе X1:</source>
        <translation>Level at input X1:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Уровень на входе X1</source>
        <translation>Level at input X1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Высокий</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>TfTolvaDuzere</name>
    <message>
        <location filename="../app/main_window.ui" line="+14"/>
        <source>Tolva Duzere</source>
        <translation>Tolva Duzere</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Список тестов:</source>
        <translation>Test list:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Список тестов</source>
        <translation>Test list</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVcc</source>
        <translation>XVcc switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVpp</source>
        <translation>XVpp switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вход X1</source>
        <translation>Input X1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Тестирование</source>
        <translation>Testing</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Нет выполняющихся тестов</source>
        <translation>No test is running</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Инструкция</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+21"/>
        <source>Принципиальная схема</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+21"/>
        <source>Монтажная схема</source>
        <translation>Assembly drawing</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Действия</source>
        <translation>&amp;Actions</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Установить связь</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>&amp;Искать программатор</source>
        <translation>&amp;Find programmer</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Разорвать связь</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Пошаговая проверка…</source>
        <translation>&amp;Guided check…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Выполнить тест</source>
        <translation>&amp;Run test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Остановить тест</source>
        <translation>&amp;Stop test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Посетить сайт разработчика</source>
        <translation>&amp;Visit the maker&apos;s website</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вы&amp;йти из программы</source>
        <translation>E&amp;xit the program</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>Установить связь</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Выйти</source>
        <translation>Exit</translation>
    </message>
</context>
</TS>
